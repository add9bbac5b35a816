# The DOS release archive: GIORNATA.COM, GIORNATA.TXT (the text made from its template with the
# program's size filled in) and LICENSE.TXT, both texts with DOS line ends. Run by the dos-zip
# target:
#   cmake -DCOM=... -DTEMPLATE=... -DLICENSE=... -DSTAGE=... -DOUTPUT=... -DZIP=...
#         -DPROJECT_VERSION=... -DRELEASE_DATE=... -P dos_zip.cmake
file(SIZE ${COM} GIORNATA_COM_SIZE)
file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE})
configure_file(${TEMPLATE} ${STAGE}/GIORNATA.TXT @ONLY NEWLINE_STYLE DOS)
file(COPY_FILE ${COM} ${STAGE}/GIORNATA.COM)
file(READ ${LICENSE} licence)
string(REPLACE "\n" "\r\n" licence "${licence}")
file(WRITE ${STAGE}/LICENSE.TXT "${licence}")

# The files dated the release's day, so the same program and text make the same archive.
execute_process(COMMAND touch -d "${RELEASE_DATE}" GIORNATA.COM GIORNATA.TXT LICENSE.TXT
  WORKING_DIRECTORY ${STAGE} RESULT_VARIABLE status)
if(status)
  message(FATAL_ERROR "touch -d \"${RELEASE_DATE}\" failed: ${status}")
endif()

# -k: entries marked as made on DOS, with DOS attributes; -X: no Unix owners or extra times.
file(REMOVE ${OUTPUT})
execute_process(COMMAND ${ZIP} -q -k -X ${OUTPUT} GIORNATA.COM GIORNATA.TXT LICENSE.TXT
  WORKING_DIRECTORY ${STAGE} RESULT_VARIABLE status)
if(status)
  message(FATAL_ERROR "${ZIP} failed: ${status}")
endif()
