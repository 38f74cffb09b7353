#include "window/controls/Pictures.h"

#include <QImage>

#include "window/controls/PicturePixels.h"

namespace calc {
namespace {

// Over the built-in words, without copying them; the pixmap made from it
// holds its own copy.
QImage ImageOf(const PicturePixels& picture) {
  return QImage(
      reinterpret_cast<const uchar*>(picture.words), picture.width,
      picture.height, picture.width * int(sizeof *picture.words),
      picture.transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

}  // namespace

QPixmap LogoPixmap() { return QPixmap::fromImage(ImageOf(kLogoPixels)); }

QIcon CalculatorIcon() {
  return QIcon(QPixmap::fromImage(ImageOf(kIconPixels)));
}

}  // namespace calc
