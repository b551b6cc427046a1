# cmake -DBUILD=<build folder> -DZIP=<zip> -DDESTINATION=<folder> -P unpack.cmake
# Brings the zip up to date and unpacks it into a fresh DESTINATION.
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} --target dist RESULT_VARIABLE built)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "building the zip failed")
endif()
file(REMOVE_RECURSE ${DESTINATION})
file(ARCHIVE_EXTRACT INPUT ${ZIP} DESTINATION ${DESTINATION})
