# Every rounding stays where the code puts it, on every CPU: no multiply and add fused into one
# FMA, which GCC does by default for C++ wherever the CPU has one (arm64) and changes last bits
# of float and double results. One list for the main build, the DOS build and the cross builds.
set(GIORNATA_ROUNDING_FLAGS -ffp-contract=off)
foreach(flag IN LISTS GIORNATA_ROUNDING_FLAGS)
  add_compile_options($<$<COMPILE_LANGUAGE:C,CXX>:${flag}>)
endforeach()
