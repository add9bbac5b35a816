# The Windows release archive: GIORNATA.EXE stripped, README.TXT and LEGGIMI.TXT made from their
# templates with the program's size filled in, and the licence, the texts with CR LF line ends.
# Run by the windows-zip target:
#   cmake -DEXE=... -DSTRIP=... -DTEMPLATES=... -DLICENSE=... -DSTAGE=... -DOUTPUT=... -DZIP=...
#         -DPROJECT_VERSION=... -DRELEASE_DATE=... -P windows_zip.cmake
file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE})
execute_process(COMMAND ${STRIP} -o ${STAGE}/GIORNATA.EXE ${EXE} RESULT_VARIABLE status)
if(status)
  message(FATAL_ERROR "${STRIP} failed: ${status}")
endif()
file(SIZE ${STAGE}/GIORNATA.EXE GIORNATA_EXE_SIZE)
configure_file(${TEMPLATES}/README.TXT.in ${STAGE}/README.TXT @ONLY NEWLINE_STYLE DOS)
configure_file(${TEMPLATES}/LEGGIMI.TXT.in ${STAGE}/LEGGIMI.TXT @ONLY NEWLINE_STYLE DOS)
configure_file(${LICENSE} ${STAGE}/LICENSE.TXT COPYONLY)
file(READ ${STAGE}/LICENSE.TXT licence)
string(REPLACE "\r\n" "\n" licence "${licence}")
string(REPLACE "\n" "\r\n" licence "${licence}")
file(WRITE ${STAGE}/LICENSE.TXT "${licence}")

# Every file dated the release's day, so the same program and texts make the same archive.
set(files GIORNATA.EXE README.TXT LEGGIMI.TXT LICENSE.TXT)
execute_process(COMMAND touch -d "${RELEASE_DATE}" ${files} WORKING_DIRECTORY ${STAGE} RESULT_VARIABLE status)
if(status)
  message(FATAL_ERROR "touch -d \"${RELEASE_DATE}\" failed: ${status}")
endif()
# -X: no Unix owners or extra times.
file(REMOVE ${OUTPUT})
execute_process(COMMAND ${ZIP} -q -X ${OUTPUT} ${files} WORKING_DIRECTORY ${STAGE} RESULT_VARIABLE status)
if(status)
  message(FATAL_ERROR "${ZIP} failed: ${status}")
endif()
