# Makes a delay-load import library from an ordinary one (see DelayLoad.cmake): -DNM -DDLLTOOL -DIMPORT -DOUTPUT.
execute_process(COMMAND ${NM} ${IMPORT} OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
# The DLL's own name, as the import library records it.
execute_process(COMMAND ${DLLTOOL} --identify ${IMPORT} OUTPUT_VARIABLE dll OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "[0-9a-f]+ I __imp__[^\n]+" entries "${symbols}")
set(exports "")
foreach(entry IN LISTS entries)
  string(REGEX REPLACE "^[0-9a-f]+ I __imp__" "" name "${entry}")
  list(APPEND exports "${name}")
endforeach()
list(REMOVE_DUPLICATES exports)
list(JOIN exports "\n" lines)
get_filename_component(folder ${OUTPUT} DIRECTORY)
file(MAKE_DIRECTORY ${folder})
file(WRITE ${OUTPUT}.def "LIBRARY ${dll}\nEXPORTS\n${lines}\n")
execute_process(COMMAND ${DLLTOOL} -k --input-def ${OUTPUT}.def --dllname ${dll} --output-delaylib ${OUTPUT}
                COMMAND_ERROR_IS_FATAL ANY)
