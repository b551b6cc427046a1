#include "common/win32/menu_drawing.h"

#include "common/win32/handles.h"

namespace quendra {
namespace {

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

OwnedFont MenuFont() {
  NONCLIENTMETRICSA metrics = {};
  metrics.cbSize = sizeof metrics;
  if (!SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
    // Without the metrics: the GUI's default font.
    GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof metrics.lfMenuFont, &metrics.lfMenuFont);
  }
  return OwnedFont(CreateFontIndirectA(&metrics.lfMenuFont));
}

COLORREF OrSystem(COLORREF colour) { return colour == CLR_INVALID ? GetSysColor(COLOR_MENU) : colour; }

void Fill(HDC dc, RECT rect, COLORREF colour) {
  const OwnedBrush brush(CreateSolidBrush(colour));
  FillRect(dc, &rect, brush.get());
}

// A monochrome copy of the icon, for greyed items.
OwnedIcon GreyIcon(HICON icon) {
  ICONINFO info = {};
  if (!GetIconInfo(icon, &info)) return {};
  const OwnedBitmap colour(info.hbmColor), mask(info.hbmMask);
  BITMAP size = {};
  GetObjectA(mask.get(), sizeof size, &size);
  const OwnedBitmap mono(CreateBitmap(size.bmWidth, size.bmWidth, 1, 1, nullptr));
  {
    const OwnedDC source(CreateCompatibleDC(nullptr)), target(CreateCompatibleDC(nullptr));
    const ScopedSelect from(source.get(), colour.get()), to(target.get(), mono.get());
    BitBlt(target.get(), 0, 0, size.bmWidth, size.bmWidth, source.get(), 0, 0, SRCCOPY);
  }
  ICONINFO grey = {TRUE, 0, 0, mask.get(), mono.get()};
  return OwnedIcon(CreateIconIndirect(&grey));
}

void DrawTick(HDC dc, const RECT& item, int strip, COLORREF colour) {
  const OwnedPen pen(CreatePen(PS_SOLID, 2, colour));
  const ScopedSelect select(dc, pen.get());
  const double unit = (strip - 2) / 16.0;
  const auto at = [&](double x, double y) {
    return POINT{item.left + static_cast<int>(x * unit), item.top + static_cast<int>(y * unit)};
  };
  const POINT points[] = {at(4, 9), at(6, 12), at(12, 6)};
  Polyline(dc, points, 3);
}

}  // namespace

SIZE MeasureMenuItem(const std::string& text, const MenuItemLook& look) {
  const OwnedFont font = MenuFont();
  const OwnedDC dc(CreateCompatibleDC(nullptr));
  const ScopedSelect select(dc.get(), font.get());
  const std::string shown = Trimmed(text);
  SIZE extent = {};
  GetTextExtentPoint32A(dc.get(), shown.c_str(), static_cast<int>(shown.size()), &extent);
  if (look.icon_size >= 0 && extent.cy < look.icon_size - 3) extent.cy = look.icon_size - 3;
  SIZE item = {extent.cx + extent.cy + 20, extent.cy + 4};
  if (shown == "-") item.cy /= 2;
  return item;
}

void DrawMenuItem(const DRAWITEMSTRUCT& item, const std::string& text, HICON icon, const MenuItemLook& look) {
  HDC dc = item.hDC;
  const RECT whole = item.rcItem;
  const bool separator = Trimmed(text) == "-";
  const bool selected = item.itemState & ODS_SELECTED;
  const bool greyed = item.itemState & (ODS_GRAYED | ODS_DISABLED);
  const int height = whole.bottom - whole.top;
  const int strip = (height + 1) * (separator ? 2 : 1);
  RECT text_rect = {whole.left + strip, whole.top + 2, whole.right, whole.bottom};

  COLORREF ink = GetSysColor(COLOR_MENUTEXT);
  if (selected) {
    ink = GetSysColor(COLOR_HIGHLIGHTTEXT);
    Fill(dc, whole, GetSysColor(COLOR_HIGHLIGHT));
  } else {
    Fill(dc, whole, OrSystem(look.strip));
    Fill(dc, {whole.left + strip - 1, whole.top, whole.right, whole.bottom}, OrSystem(look.back));
  }
  if (greyed) ink = GetSysColor(COLOR_GRAYTEXT);
  SetTextColor(dc, ink);
  SetBkMode(dc, TRANSPARENT);

  if (separator) {
    const OwnedPen pen(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_MENUTEXT)));
    const ScopedSelect select(dc, pen.get());
    const int middle = (text_rect.top + text_rect.bottom) / 2 - 1;
    MoveToEx(dc, text_rect.left, middle, nullptr);
    LineTo(dc, text_rect.right - 5, middle);
  } else {
    const OwnedFont font = MenuFont();
    const ScopedSelect select(dc, font.get());
    if (look.icon_size >= 0) {
      SIZE extent = {};
      GetTextExtentPoint32A(dc, "M", 1, &extent);
      text_rect.top += (text_rect.bottom - text_rect.top - extent.cy) / 2 - 2;
    }
    text_rect.right -= 20;
    const size_t tab = text.find('\t');
    const std::string before = text.substr(0, tab);
    DrawTextA(dc, before.c_str(), static_cast<int>(before.size()), &text_rect, DT_LEFT | DT_SINGLELINE);
    if (tab != std::string::npos) {
      const std::string after = text.substr(tab + 1);
      DrawTextA(dc, after.c_str(), static_cast<int>(after.size()), &text_rect, DT_RIGHT | DT_SINGLELINE);
    }
  }

  if (icon) {
    const OwnedIcon grey = greyed ? GreyIcon(icon) : OwnedIcon();
    DrawIconEx(dc, whole.left, whole.top + 1, grey ? grey.get() : icon, strip - 2, strip - 2, 0, nullptr,
               DI_NORMAL);
  }
  if (item.itemState & ODS_CHECKED) {
    DrawTick(dc, whole, strip,
             selected && !icon ? GetSysColor(COLOR_HIGHLIGHTTEXT) : GetSysColor(COLOR_MENUTEXT));
  }
}

}  // namespace quendra
