# cmake -DLUPDATE=... -DWORK=dir -DSOURCES=list -P check-current.cmake TS_FILE...
# Fails when the sources hold a text that a translation file lacks: lupdate
# merges the sources into a copy of each file, and every text it adds is
# unfinished there.
math(EXPR last "${CMAKE_ARGC} - 1")
set(copies "")
foreach(i RANGE 0 ${last})
    set(ts "${CMAKE_ARGV${i}}")
    if(ts MATCHES "\\.ts$")
        get_filename_component(name "${ts}" NAME)
        file(COPY_FILE "${ts}" "${WORK}/${name}")
        list(APPEND copies "${WORK}/${name}")
    endif()
endforeach()
execute_process(COMMAND "${LUPDATE}" -silent -locations none -no-obsolete
                        -tr-function-alias QT_TRANSLATE_NOOP+=ORVALEN_TEXT ${SOURCES} -ts ${copies}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "lupdate failed")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -DSTAMP=${WORK}/stamp -P "${CMAKE_CURRENT_LIST_DIR}/check-finished.cmake"
                        ${copies} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "New texts of the window are not in the translations: run "
                        "`cmake --build --preset default --target update_translations` and translate them.")
endif()
