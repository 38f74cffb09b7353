// The order of start-up, held by the types: the font thread can only be
// started from what StartQt returns, and that only StartQt makes, so no
// code can reach the thread before the environment has been set, nor set
// the environment (StartQt is the one step that does) while it reads.
// Checked as the tests are built: a change that breaks the order does not
// compile.
#include <type_traits>

#include "app/FontConfigPreload.h"
#include "app/QtStart.h"

namespace calc {
namespace {

static_assert(!std::is_default_constructible_v<FontConfigPreload>,
              "the font thread starts only from a started toolkit");
static_assert(std::is_constructible_v<FontConfigPreload, const StartedQt&>);
static_assert(!std::is_default_constructible_v<StartedQt>,
              "only StartQt makes the started toolkit");
static_assert(!std::is_copy_constructible_v<StartedQt>,
              "one started toolkit, not copies of it");
static_assert(!std::is_copy_constructible_v<FontConfigPreload>);

}  // namespace
}  // namespace calc
