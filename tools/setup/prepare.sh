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
