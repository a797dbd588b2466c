#!/bin/sh
# Renders every hero's portrait and full figure into content/art/textures/portraits/. Run it after a
# hero's model has changed, and commit the pictures.
#
#   tools/viewer/render_portraits.sh [BUILD_FOLDER]
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
viewer=${1:-$root/build/release}/korvath-view
folder=$root/content/art/textures/portraits

# The model, the height of its face in metres, how closely to frame that, and its stance.
render() {
    "$viewer" model "$1" --frames 1 --transparent --pose idle_relaxed --yaw 20 --pitch 2 \
        --aim "$2" --zoom "$3" --size 256x256 -o "$folder/portrait_$1.png"
    "$viewer" model "$1" --frames 1 --transparent --pose "$4" --yaw 20 --pitch 6 \
        --zoom 1.12 --size 720x720 -o "$folder/figure_$1.png"
}

render vornik 1.6 4.2 idle_ready
render zeffa 1.65 4.1 zeffa_idle
render zubrikan 1.65 4.2 zubrikan_idle
render bramor 1.8 5.6 bramor_idle
render ruxmar 1.62 4.2 ruxmar_idle
render thessor 1.64 5.2 thessor_idle
