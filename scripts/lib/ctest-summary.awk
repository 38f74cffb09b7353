# Filters ctest's output down to what a person needs to read: of the two
# lines that ctest prints for every test ("Start N: name" and the "N/M Test
# #N: name ... Passed" status), only a failure's status line is kept, with
# the failed test's output that follows it; everything after the tests, the
# summary with its "N% tests passed, N tests failed out of M" line and the
# list of failed tests, is kept whole.
/^Test project /                                             { next }
/^ *Start +[0-9]+: /                                         { next }
/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: .* +Passed +[0-9.]+ sec$/  { next }
{ print; fflush() }
