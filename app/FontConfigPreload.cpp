#include "app/FontConfigPreload.h"

#include <fontconfig/fontconfig.h>

namespace calc {

// FcInit makes the configuration fontconfig's current one, which Qt then
// takes as it is.
FontConfigPreload::FontConfigPreload() : reader_([] { FcInit(); }) {}

FontConfigPreload::~FontConfigPreload() { Wait(); }

void FontConfigPreload::Wait() {
  if (reader_.joinable()) reader_.join();
}

}  // namespace calc
