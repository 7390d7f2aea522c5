#!/usr/bin/env bash
# The game as a user or a packager gets it: installed into a fresh prefix and played from
# there, from another folder; the desktop entry, metainfo and icons in their places and valid;
# the Debian packages with their computed dependencies.
# Usage: installed_game.sh BUILD_DIR CASE
set -uo pipefail
build=$1

case_name=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
id=org.quorvex.Quorvex

case "$case_name" in
prefix)
    prefix="$work/prefix"
    cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log" >&2; fail "cmake --install"; }
    [ -x "$prefix/bin/quorvex" ] || fail "no bin/quorvex"
    [ -f "$prefix/share/quorvex/multiLangText.plist" ] || fail "no assets in share/quorvex"
    [ -f "$prefix/share/quorvex/play/experiment06.play" ] || fail "the demo scripts are not installed"
    desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop-file-validate"
    appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >"$work/as.log" 2>&1 ||
        { cat "$work/as.log" >&2; fail "appstreamcli validate"; }
    [ -f "$prefix/share/icons/hicolor/scalable/apps/$id.svg" ] || fail "no scalable icon"
    for size in 16 24 32 48 64 128 256 512; do
        png="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
        [ "$(identify -format '%wx%h' "$png" 2>/dev/null)" = "${size}x${size}" ] || fail "icon $png"
    done
    # Played from another folder, with nothing but the prefix to find the assets by.
    (cd "$work" && "$prefix/bin/quorvex" --headless --data-dir "$work/data" --unlock 6 \
        --script "$prefix/share/quorvex/play/experiment06.play" --trace "$work/trace") 2>"$work/err" ||
        { cat "$work/err" >&2; fail "the installed game exited $?"; }
    grep -q ' scene water_experiment06$' "$work/trace" || fail "the experiment never opened"
    [ "$(grep ' scene ' "$work/trace" | tail -1 | cut -d' ' -f3)" = LevelScreen ] || fail "it did not end on the list"
    grep -q ' store levelNoSeq 7$' "$work/trace" || fail "finishing experiment 6 did not open 7"
    ;;
package)
    command -v dpkg-deb >/dev/null || { echo "SKIP: dpkg-deb is missing"; exit 77; }
    (cd "$work" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out") >"$work/cpack.log" 2>&1 ||
        { tail -20 "$work/cpack.log" >&2; fail "cpack -G DEB"; }
    game=$(ls "$work"/out/quorvex_*.deb 2>/dev/null) || fail "no quorvex package"
    data=$(ls "$work"/out/quorvex-data_*_all.deb 2>/dev/null) || fail "no quorvex-data package"
    depends=$(dpkg-deb -f "$game" Depends)
    version=$(dpkg-deb -f "$game" Version)
    for lib in "quorvex-data (= $version)" libsdl2-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 libsqlite3-0; do
        case "$depends" in *"$lib"*) ;; *) fail "Depends lacks $lib: $depends" ;; esac
    done
    dpkg-deb -c "$game" >"$work/game.list" && dpkg-deb -c "$data" >"$work/data.list" || fail "dpkg-deb -c"
    grep -q " ./usr/bin/quorvex$" "$work/game.list" || fail "the package has no /usr/bin/quorvex"
    grep -q "/usr/share/applications/$id.desktop$" "$work/game.list" || fail "the package has no desktop entry"
    grep -q "/usr/share/quorvex/play/experiment06.play$" "$work/data.list" || fail "the data has no demo scripts"
    ;;
*)
    fail "unknown case $case_name"
    ;;
esac
echo "ok: $case_name"
