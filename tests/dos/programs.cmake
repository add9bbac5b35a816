# The DOS test programs, built by platform/dos/com exactly as GIORNATA.COM is (included from
# there: giornata_com, app_sources and root come from it). Each writes its results on standard
# output; tests/dos/CMakeLists.txt runs them in DOSBox.
set(dos_tests ${root}/tests/dos)

# The program's routines with main renamed, so that a test's own main can drive them.
add_library(dos_app OBJECT ${app_sources})
target_compile_definitions(dos_app PRIVATE main=giornata_main)

giornata_com(PIXELS ${dos_tests}/pixels.cpp ${dos_tests}/scenes.cpp $<TARGET_OBJECTS:dos_app>)
giornata_com(FLOOD ${dos_tests}/pixels.cpp ${dos_tests}/flood_scenes.cpp)
giornata_com(FLOODMEM ${dos_tests}/floodmem.cpp)
giornata_com(DIRTY ${dos_tests}/dirty.cpp)
giornata_com(RUNTIME ${dos_tests}/runtime.cpp ${dos_tests}/handlers.S)
giornata_com(WEEKDAY ${dos_tests}/weekday.cpp $<TARGET_OBJECTS:dos_app>)
giornata_com(MOUSETST ${dos_tests}/mouse.cpp)
giornata_com(X87 ${dos_tests}/x87.cpp ${dos_tests}/x87_cases.cpp)
giornata_com(E2E ${dos_tests}/e2e.cpp ${dos_tests}/e2e_hooks.S ${dos_tests}/exec.S)
giornata_com(LOWMEM ${dos_tests}/lowmem.cpp ${dos_tests}/exec.S)
giornata_com(FAILURE ${dos_tests}/failure.cpp ${dos_tests}/failure_hooks.S ${dos_tests}/exec.S)
giornata_com(VGA ${dos_tests}/vga.cpp)
giornata_com(LIMIT ${dos_tests}/limit.cpp ${dos_tests}/limit_cases.S)
giornata_com(UNSERVED ${dos_tests}/unserved.cpp)
giornata_com(NODRIVER ${dos_tests}/nodriver.cpp ${dos_tests}/nodriver_hooks.S ${dos_tests}/exec.S
             $<TARGET_OBJECTS:dos_app>)

# The tracer for the CPUs before the 386: 8086 code of its own, without crt0 or the machine.
add_executable(TRACE86.elf ${dos_tests}/trace86.S)
target_link_options(TRACE86.elf PRIVATE -T ${linker_script} -Wl,-Map=TRACE86.map)
set_target_properties(TRACE86.elf PROPERTIES LINK_DEPENDS ${linker_script})
add_custom_command(TARGET TRACE86.elf POST_BUILD
  COMMAND ${CMAKE_OBJCOPY} -O binary $<TARGET_FILE:TRACE86.elf> ${CMAKE_CURRENT_BINARY_DIR}/TRACE86.COM
  COMMENT "Flat binary TRACE86.COM"
  VERBATIM)
