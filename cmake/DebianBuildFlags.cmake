# Debian's build flags, as dpkg-buildflags gives them to a package built
# with all hardening on: the stack protector, fortified functions, format
# checks, and relocations made read-only and bound at start (-z relro -z now).
# The file prefix maps are left out: they would rename the sources in the debug
# information, where a debugger of this build looks for them.
find_program(DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)

function(debian_build_flags kind result)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env "DEB_BUILD_MAINT_OPTIONS=hardening=+all reproducible=-fixfilepath,-fixdebugpath"
                ${DPKG_BUILDFLAGS} --get ${kind}
        OUTPUT_VARIABLE flags
        OUTPUT_STRIP_TRAILING_WHITESPACE
        COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    set(${result} ${flags} PARENT_SCOPE)
endfunction()

debian_build_flags(CPPFLAGS debian_cppflags)
debian_build_flags(CXXFLAGS debian_cxxflags)
debian_build_flags(LDFLAGS debian_ldflags)
add_compile_options(${debian_cppflags} ${debian_cxxflags})
add_link_options(${debian_ldflags})
string(JOIN " " shown ${debian_cppflags} ${debian_cxxflags} ${debian_ldflags})
message(STATUS "Debian build flags: ${shown}")
