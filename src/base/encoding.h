// The encodings of screens, keyboards and file names, and CP437's conversions to Latin-1/-9.
#pragma once

namespace wibo {

/// The encodings a screen shows, a keyboard sends and a system names its files in. The program's
/// own text is CP437 throughout; these are what it is turned into at its edges.
enum class TextEncoding {
  kCp437,  ///< the bytes as they are
  kUtf8,
  kLatin1,  ///< ISO-8859-1
  kLatin9,  ///< ISO-8859-15
  kAscii,   ///< 7-bit only: German letters as ae, oe, ue, ss, other letters by plain stand-ins
};

inline bool IsLatin(TextEncoding encoding) {
  return encoding == TextEncoding::kLatin1 || encoding == TextEncoding::kLatin9;
}

/// The byte of the CP437 character `cp437` in the Latin-1 or Latin-9 `encoding`; ASCII as it is,
/// -1 when the encoding lacks the character.
int Cp437ToLatin(unsigned char cp437, TextEncoding encoding);

/// The CP437 byte of the byte `latin` in the Latin-1 or Latin-9 `encoding`; ASCII as it is, -1
/// when CP437 lacks the character or the byte is none (a C1 control).
int LatinToCp437(unsigned char latin, TextEncoding encoding);

}  // namespace wibo
