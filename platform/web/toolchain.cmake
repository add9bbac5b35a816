# Debian's emscripten for the web page: the program as WebAssembly with shared memory (-pthread),
# every object built for it. Build-time tools become JavaScript too and run under node.
find_program(GIORNATA_EMCC emcc REQUIRED)
find_program(GIORNATA_NODE NAMES node nodejs REQUIRED)
get_filename_component(giornata_emcc_real ${GIORNATA_EMCC} REALPATH)
get_filename_component(EMSCRIPTEN_ROOT_PATH ${giornata_emcc_real} DIRECTORY)

# Node 18 and later have fetch, which this emscripten's output would try for its .wasm file.
set(CMAKE_CROSSCOMPILING_EMULATOR ${GIORNATA_NODE};--no-experimental-fetch CACHE STRING "Runs the build's tools" FORCE)
include(${EMSCRIPTEN_ROOT_PATH}/cmake/Modules/Platform/Emscripten.cmake)

# emcc's linker runs node scripts that need Debian's node modules (acorn): for configure's test
# programs through the environment, for the build's links through a launcher.
set(ENV{NODE_PATH} /usr/share/nodejs)
set(CMAKE_C_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)

# Shared memory needs every object built with atomics; the stricter float rules keep each rounding
# where the code puts it (no contraction into fused multiply-adds).
set(CMAKE_C_FLAGS_INIT "-pthread -ffp-contract=off")
set(CMAKE_CXX_FLAGS_INIT "-pthread -ffp-contract=off")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-pthread")
