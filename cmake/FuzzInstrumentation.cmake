# orvalen_fuzzed(TARGET): under fuzzing, a library that the fuzz targets
# exercise gets libFuzzer's coverage feedback and the sanitizers, and passes
# the sanitizer runtimes on to whatever links it. Elsewhere it does nothing.
function(orvalen_fuzzed target)
    if(ORVALEN_FUZZ)
        target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link
            -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
        target_link_options(${target} INTERFACE -fsanitize=address,undefined)
    endif()
endfunction()
