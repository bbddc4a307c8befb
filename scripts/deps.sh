#!/usr/bin/env bash
# Installs what the build and the tests need when it is missing (Debian 12, as root).
# With "fuzz": also clang and its libFuzzer, for scripts/fuzz.
# With "bench": also the peers and tools bench/compare.py measures against
# and with (fzf, fortune, strace, a static C library).
set -euo pipefail
need=()
if [ "${1:-}" = fuzz ]; then
  command -v clang++ >/dev/null || need+=(clang)
  compgen -G "/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a" >/dev/null ||
    compgen -G "/usr/lib/llvm-*/lib/clang/*/lib/*/libclang_rt.fuzzer.a" >/dev/null ||
    need+=(libclang-rt-14-dev)
fi
if [ "${1:-}" = bench ]; then
  command -v fzf >/dev/null || need+=(fzf)
  command -v fortune >/dev/null || [ -x /usr/games/fortune ] || need+=(fortune-mod)
  command -v strace >/dev/null || need+=(strace)
  command -v cc >/dev/null || need+=(gcc)
  [ -f /usr/lib/x86_64-linux-gnu/libc.a ] || compgen -G "/usr/lib/*/libc.a" >/dev/null || need+=(libc6-dev)
fi
command -v cmake >/dev/null || need+=(cmake)
command -v g++ >/dev/null || need+=(g++)
command -v make >/dev/null || need+=(make)
command -v pkg-config >/dev/null || need+=(pkg-config)
command -v tmux >/dev/null || need+=(tmux)
command -v python3 >/dev/null || need+=(python3)
# Real terminal emulators for the terminal tests, on a virtual X display
# driven by real (XTEST) key and mouse events.
command -v Xvfb >/dev/null || need+=(xvfb)
command -v xdotool >/dev/null || need+=(xdotool)
command -v xterm >/dev/null || need+=(xterm)
command -v urxvt >/dev/null || need+=(rxvt-unicode)
command -v kitty >/dev/null || need+=(kitty)
[ -e /usr/lib/x86_64-linux-gnu/dri/swrast_dri.so ] || need+=(libgl1-mesa-dri)  # kitty draws with OpenGL
[ -f /usr/include/gtest/gtest.h ] || need+=(libgtest-dev)
[ -f /usr/include/gmock/gmock.h ] || need+=(libgmock-dev)
[ -f /usr/include/portaudio.h ] || need+=(portaudio19-dev)
[ -f /usr/include/benchmark/benchmark.h ] || need+=(libbenchmark-dev)
# The recipes of docs/handover.md are tested with the programs they are for.
command -v git >/dev/null || need+=(git)
command -v mutt >/dev/null || need+=(mutt)
command -v nvim >/dev/null || need+=(neovim)
# vim-tiny has no :function; the recipe is for the full vim.
[ -x /usr/bin/vim.basic ] || [ -x /usr/bin/vim.gtk3 ] || [ -x /usr/bin/vim.nox ] || need+=(vim)
# The Debian package: its library dependencies are found by dpkg-shlibdeps,
# which CPack finds the programs for with file.
command -v dpkg-shlibdeps >/dev/null || need+=(dpkg-dev)
command -v file >/dev/null || need+=(file)
if [ ${#need[@]} -gt 0 ]; then
  echo "Installing: ${need[*]}"
  if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${need[@]}" >/dev/null
fi
