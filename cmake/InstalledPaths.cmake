# SPDX-License-Identifier: MIT
# Writes files that name installed programs by their absolute paths (the
# desktop entry, the D-Bus activation file) when installing, for the prefix
# actually installed to: `cmake --install build --prefix DIR` included.
# install(CODE) includes this file and calls sorvani_install_configured.

# A path as one argument of a desktop entry's Exec key: quoted, with the
# characters the quotes do not protect escaped, and then every backslash
# doubled as in any string value of a desktop entry.
function(sorvani_desktop_exec_argument path out)
    if(path MATCHES "^[A-Za-z0-9/._+-]+$")
        set(${out} "${path}" PARENT_SCOPE)
        return()
    endif()
    string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" quoted "${path}")
    string(REPLACE "\\" "\\\\" quoted "${quoted}")
    set(${out} "\"${quoted}\"" PARENT_SCOPE)
endfunction()

# A path as a plain string value of a desktop entry (TryExec).
function(sorvani_desktop_string path out)
    string(REPLACE "\\" "\\\\" escaped "${path}")
    set(${out} "${escaped}" PARENT_SCOPE)
endfunction()

# A path as the program of a D-Bus activation file's Exec line, which the bus
# splits like a shell: single quotes protect everything but a single quote.
function(sorvani_dbus_exec_argument path out)
    if(path MATCHES "^[A-Za-z0-9/._+-]+$")
        set(${out} "${path}" PARENT_SCOPE)
        return()
    endif()
    string(REPLACE "'" "'\\''" quoted "${path}")
    set(${out} "'${quoted}'" PARENT_SCOPE)
endfunction()

# sorvani_install_configured(TEMPLATE DESTINATION NAME) configures TEMPLATE
# with @ONLY into $DESTDIR<prefix>/DESTINATION/NAME, where DESTINATION may be
# relative to the prefix. The caller sets SORVANI_INSTALL_BINDIR and
# SORVANI_INSTALL_LIBEXECDIR (GNUInstallDirs' values); the template may use
#   SORVANI_DESKTOP_EXEC, SORVANI_DESKTOP_TRYEXEC  bin/sorvani in a desktop entry
#   SORVANI_SEARCH_EXEC  libexec/sorvani-search-provider in a D-Bus activation file
# and whatever else the caller set.
function(sorvani_install_configured template destination name)
    foreach(kind IN ITEMS BINDIR LIBEXECDIR)
        set(dir "${SORVANI_INSTALL_${kind}}")
        cmake_path(ABSOLUTE_PATH dir BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" NORMALIZE)
        string(REGEX REPLACE "(.)/$" "\\1" dir "${dir}")
        set(${kind} "${dir}")
    endforeach()
    sorvani_desktop_exec_argument("${BINDIR}/sorvani" SORVANI_DESKTOP_EXEC)
    sorvani_desktop_string("${BINDIR}/sorvani" SORVANI_DESKTOP_TRYEXEC)
    sorvani_dbus_exec_argument("${LIBEXECDIR}/sorvani-search-provider" SORVANI_SEARCH_EXEC)
    set(dir "${destination}")
    cmake_path(ABSOLUTE_PATH dir BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" NORMALIZE)
    set(file "$ENV{DESTDIR}${dir}/${name}")
    message(STATUS "Installing: ${file}")
    configure_file("${template}" "${file}" @ONLY)
endfunction()
