# SPDX-License-Identifier: MIT
# sorvani_package_maintainer(VARIABLE): "Name <address>" of whoever builds the
# package, found as Debian's own tools find it: DEBFULLNAME and DEBEMAIL (or
# DEBEMAIL alone in that form), else the login's name from the password
# database and login@host.
function(sorvani_package_maintainer variable)
    set(name "$ENV{DEBFULLNAME}")
    set(address "$ENV{DEBEMAIL}")
    if(address MATCHES "^(.*[^ ]) *<([^>]+)>$")
        set(name "${CMAKE_MATCH_1}")
        set(address "${CMAKE_MATCH_2}")
    endif()
    execute_process(COMMAND id -un OUTPUT_VARIABLE login OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(NOT address)
        cmake_host_system_information(RESULT host QUERY FQDN)
        set(address "${login}@${host}")
    endif()
    if(NOT name)
        execute_process(COMMAND getent passwd "${login}" OUTPUT_VARIABLE entry ERROR_QUIET)
        if(entry MATCHES "^[^:]*:[^:]*:[^:]*:[^:]*:([^:,]*)")
            string(STRIP "${CMAKE_MATCH_1}" name)
        endif()
        if(NOT name)
            set(name "${login}")
        endif()
    endif()
    set(${variable} "${name} <${address}>" PARENT_SCOPE)
endfunction()
