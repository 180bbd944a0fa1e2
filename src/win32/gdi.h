// gdi32: fonts, brushes and text output of the default windowing system.
#pragma once
#include "win32/user.h"

// Declares the font records and the drawing calls for text: a font is described, created and
// selected into a device context, which then applies it to output and measurements.
struct LOGFONTA {
    LONG lfHeight, lfWidth, lfEscapement, lfOrientation, lfWeight;
    BYTE lfItalic, lfUnderline, lfStrikeOut, lfCharSet;
    BYTE lfOutPrecision, lfClipPrecision, lfQuality, lfPitchAndFamily;
    char lfFaceName[32];
};
struct TEXTMETRICA {
    LONG tmHeight, tmAscent, tmDescent, tmInternalLeading, tmExternalLeading;
    LONG tmAveCharWidth, tmMaxCharWidth, tmWeight, tmOverhang;
    LONG tmDigitizedAspectX, tmDigitizedAspectY;
    BYTE tmFirstChar, tmLastChar, tmDefaultChar, tmBreakChar;
    BYTE tmItalic, tmUnderlined, tmStruckOut, tmPitchAndFamily, tmCharSet;
};

#define WHITE_BRUSH 0
#define GRAY_BRUSH 2
#define SYSTEM_FONT 13
#define SYSTEM_FIXED_FONT 16

// Stock objects belong to the system and need no DeleteObject.
WIN32_IMPORT HGDIOBJ WINAPI GetStockObject(int index);
WIN32_IMPORT int WINAPI GetObjectA(HGDIOBJ obj, int size, void *out);
WIN32_IMPORT HFONT WINAPI CreateFontIndirectA(const LOGFONTA *font);
// Returns the object replaced, which callers keep to put back later.
WIN32_IMPORT HGDIOBJ WINAPI SelectObject(HDC dc, HGDIOBJ obj);
// An object must not be deleted while it is selected into a device context.
WIN32_IMPORT BOOL WINAPI DeleteObject(HGDIOBJ obj);
WIN32_IMPORT HBRUSH WINAPI CreateSolidBrush(COLORREF colour);
WIN32_IMPORT COLORREF WINAPI SetTextColor(HDC dc, COLORREF colour);
WIN32_IMPORT COLORREF WINAPI SetBkColor(HDC dc, COLORREF colour);
// The count is in bytes, so the text needs no NUL.
WIN32_IMPORT BOOL WINAPI TextOutA(HDC dc, int x, int y, LPCSTR text, int count);
WIN32_IMPORT BOOL WINAPI GetTextMetricsA(HDC dc, TEXTMETRICA *tm);
WIN32_IMPORT BOOL WINAPI GetTextExtentPoint32A(HDC dc, LPCSTR text, int count, SIZE *size);
