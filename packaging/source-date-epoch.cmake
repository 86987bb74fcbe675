# SPDX-License-Identifier: MIT
# Read by cpack before it packages (CPACK_PROJECT_CONFIG_FILE): CPack dates
# every file in the package with SOURCE_DATE_EPOCH when it is set, and
# without one from the caller this takes the date of the last commit. The
# whole package is reproducible only when the build had the same date too,
# as packaging/make-deb.sh arranges; this covers a plain `cpack` as well.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    execute_process(COMMAND git -C ${CPACK_SORVANI_SOURCE_DIR} log -1 --format=%ct
        OUTPUT_VARIABLE last_commit_date OUTPUT_STRIP_TRAILING_WHITESPACE
        RESULT_VARIABLE git_status ERROR_QUIET)
    if(git_status EQUAL 0 AND last_commit_date MATCHES "^[0-9]+$")
        set(ENV{SOURCE_DATE_EPOCH} ${last_commit_date})
    else()
        message(WARNING "${CPACK_SORVANI_SOURCE_DIR} is no git checkout: set SOURCE_DATE_EPOCH "
            "for a package that does not depend on when it was made")
    endif()
endif()
