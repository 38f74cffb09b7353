# Run by CPack before it writes the package: gives every staged file and
# folder the one date SOURCE_DATE_EPOCH, so that the archives' members do not
# carry the times at which this build happened to write them.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(epoch "$ENV{SOURCE_DATE_EPOCH}")
else()
  set(epoch "${CPACK_MORAVINT_SOURCE_DATE_EPOCH}")
  # The ar and tar headers that CPack writes next read it from here.
  set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
endif()
if(NOT epoch MATCHES "^[0-9]+$")
  message(FATAL_ERROR "no date to stamp the package with: "
                      "set SOURCE_DATE_EPOCH (seconds since 1970)")
endif()
execute_process(
  COMMAND find "${CPACK_TEMPORARY_INSTALL_DIRECTORY}"
          -exec touch --no-dereference --date=@${epoch} {} +
  COMMAND_ERROR_IS_FATAL ANY)
