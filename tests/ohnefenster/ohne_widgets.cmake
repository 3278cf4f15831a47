# Fails when the program named by PROGRAMM needs the Qt Widgets library, or
# Qt Print Support or Qt Charts, which bring it with them.
execute_process(COMMAND readelf -d ${PROGRAMM} OUTPUT_VARIABLE _dynamisch RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "readelf could not read ${PROGRAMM}")
endif()
if(_dynamisch MATCHES "Qt6(Widgets|PrintSupport|Charts)")
  message(FATAL_ERROR "${PROGRAMM} links Qt ${CMAKE_MATCH_1}: the windowless code reached a widget")
endif()
