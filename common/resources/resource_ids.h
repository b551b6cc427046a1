// Names and numbers of the resources that the interpreter and the editor both carry (resources.rc).
// The resource compiler reads this file too: it sees only the macros, C++ sees the constants below.
#pragma once

// Controls of the standard dialogs besides IDOK (1) and IDCANCEL (2).
#define QUENDRA_ID_PROMPT 100  // INPUT: the text above the edit
#define QUENDRA_ID_FIELD 101   // INPUT, EDITBOX1 and EDITBOX2: the edit; LISTBOX1 to LISTBOX8: the list
#define QUENDRA_ID_COPY 102    // EDITBOX1 and EDITBOX2: "kopieren"
#define QUENDRA_ID_CUT 103     // "ausschneiden"
#define QUENDRA_ID_PASTE 104   // "einfügen"

// The one item of the menu LEER, which opens the information box.
#define QUENDRA_ID_INFO_ITEM 32767

#ifndef RC_INVOKED

namespace quendra::resources {

inline constexpr int kPrompt = QUENDRA_ID_PROMPT;
inline constexpr int kField = QUENDRA_ID_FIELD;
inline constexpr int kCopy = QUENDRA_ID_COPY;
inline constexpr int kCut = QUENDRA_ID_CUT;
inline constexpr int kPaste = QUENDRA_ID_PASTE;
inline constexpr int kInfoItem = QUENDRA_ID_INFO_ITEM;

// Dialogs.
inline constexpr char kInputDialog[] = "INPUT";
inline constexpr char kEditBoxDialog[] = "EDITBOX1";       // system font
inline constexpr char kEditBoxFixedDialog[] = "EDITBOX2";  // 10 pt "Courier New"
inline constexpr const char* kListBoxDialogs[] = {         // style 1 to 8
    "LISTBOX1", "LISTBOX2", "LISTBOX3", "LISTBOX4", "LISTBOX5", "LISTBOX6", "LISTBOX7", "LISTBOX8"};
inline constexpr char kEmptyDialog[] = "LDIALOG";  // modeless, made visible by the caller

// Menus, accelerators, pictures.
inline constexpr char kInfoMenu[] = "LEER";
inline constexpr char kHotKeys[] = "HOTKEY";
inline constexpr char kToolbarBitmap[] = "TOOLBAR";  // 72 pictures of 16 x 16, transparent 192, 192, 192
inline constexpr int kToolbarPictureCount = 72;
inline constexpr char kPrinterCursor[] = "DRUCKER";
inline constexpr char kMoveCursor[] = "SCHIEBEN";
inline constexpr char kSizeCursor[] = "GROESSE";
inline constexpr char kInterpreterIcon[] = "TORVEL";
inline constexpr char kEditorIcon[] = "A";

}  // namespace quendra::resources

#endif
