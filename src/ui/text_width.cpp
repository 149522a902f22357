#include "ui/text_width.h"

namespace {

// Raster advance of each character from ' ' (32) to '~' (126) in Helvetica 12, pixels
// (glutBitmapWidth of GLUT_BITMAP_HELVETICA_12).
constexpr int kAdvance[95] = {
    4, 3, 5, 7, 7, 11, 9, 3, 4, 4, 5, 7, 4, 8, 3, 4,    // space ! " # $ % & ' ( ) * + , - . /
    7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 3, 3, 7, 7, 7, 7,     // 0 .. 9 : ; < = > ?
    12, 9, 8, 9, 9, 8, 8, 9, 9, 3, 7, 8, 7, 11, 9, 10,  // @ A .. O
    8, 10, 8, 8, 7, 8, 9, 11, 9, 9, 9, 3, 4, 3, 6, 7,   // P .. Z [ \ ] ^ _
    3, 7, 7, 7, 7, 7, 3, 7, 7, 3, 3, 6, 3, 9, 7, 7,     // ` a .. o
    7, 7, 4, 6, 3, 7, 7, 9, 6, 7, 6, 4, 3, 4, 7,        // p .. z { | } ~
};
constexpr int kWidestAdvance = 11;  // "M"

// The same in Helvetica 10 (glutBitmapWidth of GLUT_BITMAP_HELVETICA_10).
constexpr int kSmallAdvance[95] = {
    3, 3, 4, 6, 6, 9, 8, 3, 4, 4, 4, 6, 3, 7, 3, 3,   // space ! " # $ % & ' ( ) * + , - . /
    6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 3, 3, 6, 5, 6, 6,   // 0 .. 9 : ; < = > ?
    11, 7, 7, 8, 8, 7, 6, 8, 8, 3, 5, 7, 6, 9, 8, 8,  // @ A .. O
    7, 8, 7, 7, 5, 8, 7, 9, 7, 7, 7, 3, 3, 3, 6, 6,   // P .. Z [ \ ] ^ _
    3, 5, 6, 5, 6, 5, 4, 6, 6, 2, 2, 5, 2, 8, 6, 6,   // ` a .. o
    6, 6, 4, 5, 4, 5, 6, 8, 6, 5, 5, 3, 3, 3, 7,      // p .. z { | } ~
};
constexpr int kSmallWidestAdvance = 9;  // "M"

int widthWith(const int (&advance)[95], int widest, const std::string& text) {
  int width = 0;
  for (const char c : text) {
    const int code = static_cast<unsigned char>(c);
    width += code >= 32 && code <= 126 ? advance[code - 32] : widest;
  }
  return width;
}

}  // namespace

int textWidth(const std::string& text) { return widthWith(kAdvance, kWidestAdvance, text); }

int smallTextWidth(const std::string& text) {
  return widthWith(kSmallAdvance, kSmallWidestAdvance, text);
}
