# Run by CPack before it writes the package. CPack stamps every member of
# the package's archives with SOURCE_DATE_EPOCH when that is set, rather than
# with the time at which this build wrote the file; scripts/build-package
# sets it to the last commit's date. For a cpack run without it, this sets
# the date of the commit that was checked out when the build was configured.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  if(NOT CPACK_MORAVINT_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    message(FATAL_ERROR "no date to stamp the package with: "
                        "set SOURCE_DATE_EPOCH (seconds since 1970)")
  endif()
  set(ENV{SOURCE_DATE_EPOCH} "${CPACK_MORAVINT_SOURCE_DATE_EPOCH}")
endif()
