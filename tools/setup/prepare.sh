# Sourced by ./play, ./test and .ci/run: installs missing packages and builds a preset.

# For the sanitize build: readable stacks, and no complaint about what system libraries keep. The
# path is quoted for the sanitizers, which would otherwise end it at a space or a colon.
export ASAN_SYMBOLIZER_PATH=/usr/bin/llvm-symbolizer-19
export UBSAN_OPTIONS=print_stacktrace=1
export LSAN_OPTIONS="suppressions='$PWD/tools/setup/leak_suppressions.txt':print_suppressions=0"

install_missing_packages() {
    local package missing=()
    while read -r package; do
        if [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) != installed* ]]; then
            missing+=("$package")
        fi
    done < <(grep -vE '^(#|$)' tools/setup/packages.txt)
    ((${#missing[@]})) || return 0

    echo "Installing Debian packages: ${missing[*]}"
    local as_root=(env DEBIAN_FRONTEND=noninteractive)
    ((EUID == 0)) || as_root=(sudo "${as_root[@]}")
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build PRESET [TARGET...]
build() {
    local preset=$1
    shift
    cmake --preset "$preset" --log-level=WARNING >/dev/null
    # The settings window shows these. Outside a git checkout they stay empty.
    git rev-list --count HEAD >"build/$preset/build-number.txt" 2>/dev/null || true
    git rev-parse --short HEAD >"build/$preset/commit-hash.txt" 2>/dev/null || true
    cmake --build "build/$preset" --target "${@:-all}"
}

# Says so, in one line, when the release build's profile of play (tools/setup/play_profile.tar.xz)
# was committed before the last commit that changed the code it profiles, src/. Such code builds all
# the same, only optimised without the count for what changed; tools/setup/profile.sh retakes it.
# Says nothing outside a git checkout, or without the history to tell.
note_stale_profile() {
    local archive=tools/setup/play_profile.tar.xz taken changes
    [[ -f $archive ]] || return 0
    git rev-parse --is-inside-work-tree >/dev/null 2>&1 || return 0
    # One retaken and not yet committed is as new as the code.
    git diff --quiet HEAD -- "$archive" 2>/dev/null || return 0
    taken=$(git log -1 --format=%H -- "$archive" 2>/dev/null) || return 0
    [[ -n $taken ]] || return 0
    changes=$(git rev-list --count "$taken..HEAD" -- src 2>/dev/null) || return 0
    if ((changes > 0)); then
        echo "Note: the release build's profile of play ($archive) is older than the code it" \
            "profiles: $changes commit$( ((changes == 1)) || echo s) to src/ since it was taken; retake it with" \
            "tools/setup/profile.sh."
    fi
    return 0
}

# How many jobs the checks and the tests run at once: the caller's CTEST_PARALLEL_LEVEL when it is a
# whole number above none (and not absurdly large), and otherwise one for each processor.
parallel_jobs() {
    if [[ ${CTEST_PARALLEL_LEVEL:-} =~ ^0*[1-9][0-9]{0,5}$ ]]; then
        echo $((10#$CTEST_PARALLEL_LEVEL))
    else
        nproc
    fi
}
