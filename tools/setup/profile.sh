#!/usr/bin/env bash
# Counts where play spends its time and stores the count as tools/setup/play_profile.tar.xz, which
# the release build optimises by. Run it from the checkout after changes that move the game's time
# (./tools/setup/profile.sh), then commit the archive. Code changed since the last count still
# builds; it is only optimised without the count until the next one.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/../.."
source tools/setup/prepare.sh
install_missing_packages

folder=build/profile
counts=$PWD/$folder/counts
rm -rf "$counts"
cmake --preset release -B "$folder" -DKORVATH_PROFILE_GENERATE="$counts" --log-level=WARNING >/dev/null
cmake --build "$folder" --target korvath-drive assets

# What the count is taken over: fights with and without drawing, a short campaign, and the monkey,
# which reaches the menus and every skill.
drive=$folder/korvath-drive
"$drive" --seed 1 arena 12 60 >/dev/null
"$drive" --seed 2 arena 80 20 >/dev/null
"$drive" --seed 3 campaign 3 >/dev/null
"$drive" --draw 1280x720 --quality low arena 12 10 >/dev/null
"$drive" --draw 1280x720 --quality high arena 12 5 >/dev/null
"$drive" --all-skills monkey 30 >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
llvm-profdata-19 merge --sparse -o "$work/play.profdata" "$counts"/*.profraw
tar -C "$work" -cJf tools/setup/play_profile.tar.xz play.profdata
echo "Wrote tools/setup/play_profile.tar.xz ($(du -h tools/setup/play_profile.tar.xz | cut -f1))"
