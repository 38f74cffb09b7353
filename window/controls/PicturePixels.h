// A picture built into the program as its pixels, written from the picture
// files in window/images by tools/embed-pictures at build time.
#pragma once

#include <cstdint>

namespace calc {

struct PicturePixels {
  int width;
  int height;
  // Whether the alpha byte of each word counts; an opaque picture has it
  // at 0xff throughout.
  bool transparent;
  // width × height words 0xAARRGGBB, top row first.
  const std::uint32_t* words;
};

// window/images/logo.bmp and window/images/calculator.ico.
extern const PicturePixels kLogoPixels;
extern const PicturePixels kIconPixels;

}  // namespace calc
