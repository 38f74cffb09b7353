#include "app/FontConfigPreload.h"

#include <fontconfig/fontconfig.h>

namespace calc {
namespace {

// Whether any face that the configuration lists has every digit, which
// each caption and the readout need; faces are counted straight from the
// configuration's own list, without sorting or matching.
bool AnyFaceWithDigits() {
  FcFontSet* faces = FcConfigGetFonts(nullptr, FcSetSystem);
  if (!faces) return false;
  for (int i = 0; i < faces->nfont; ++i) {
    FcCharSet* characters = nullptr;
    if (FcPatternGetCharSet(faces->fonts[i], FC_CHARSET, 0, &characters) !=
        FcResultMatch) {
      continue;
    }
    bool all = true;
    for (FcChar32 digit = '0'; digit <= '9' && all; ++digit) {
      all = FcCharSetHasChar(characters, digit);
    }
    if (all) return true;
  }
  return false;
}

}  // namespace

// FcInit makes the configuration fontconfig's current one, which Qt then
// takes as it is.
FontConfigPreload::FontConfigPreload(const StartedQt&)
    : reader_([this] { usable_ = FcInit() && AnyFaceWithDigits(); }) {}

FontConfigPreload::~FontConfigPreload() {
  if (reader_.joinable()) reader_.join();
}

bool FontConfigPreload::HasUsableFace() {
  if (reader_.joinable()) reader_.join();
  return usable_;
}

}  // namespace calc
