#!/bin/sh
# Renders every hero's portrait and full figure into content/art/textures/portraits/. Run it after a
# hero's model has changed, and commit the pictures.
#
#   tools/viewer/render_portraits.sh [BUILD_FOLDER]
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
viewer=${1:-$root/build/release}/korvath-view
folder=$root/content/art/textures/portraits

# The model, the height of its face in metres, and how closely to frame that.
render() {
    "$viewer" model "$1" --frames 1 --transparent --pose idle_relaxed --yaw 20 --pitch 2 \
        --aim "$2" --zoom "$3" --size 256x256 -o "$folder/portrait_$1.png"
    "$viewer" model "$1" --frames 1 --transparent --pose idle_ready --yaw 20 --pitch 6 \
        --zoom 1.12 --size 720x720 -o "$folder/figure_$1.png"
}

render vornik 1.6 4.2
render zeffa 1.6 4.2
render zubrikan 1.65 4.2
render bramor 1.66 5.2
render ruxmar 1.62 4.2
render thessor 1.64 5.2
