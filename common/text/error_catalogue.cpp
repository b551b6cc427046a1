#include "common/text/error_catalogue.h"

#include <algorithm>
#include <iterator>

#include "common/text/ansi_literal.h"

namespace quendra {
namespace {

struct ErrorEntry {
  int number;
  const char* text;
};

// Sorted by number. The misspellings are the texts that users have always seen.
constexpr ErrorEntry kErrorTexts[] = {
    {101, "Funktion unbekannt: "_ansi},
    {124, "STARTPAINT fehlt!"_ansi},
    {155, "DOWNLOADFILE bereits/noch aktiv!"_ansi},
    {200, "Ungültiger Funktionswert!"_ansi},
    {202, "Falscher Typ für @DTOC$ !"_ansi},
    {203, "Falscher Typ für @CTOD$ !"_ansi},
    {204, "String-Index ist < 1 !"_ansi},
    {205, "Substring-Nr ist < 1 !"_ansi},
    {206, "So viele Elemente sind nicht da!"_ansi},
    {207, "Bereichsgrenze überschritten: "_ansi},
    {208, "Kommandozeilenparameter fehlt!"_ansi},
    {209, "Datei nicht gefunden: "_ansi},
    {210, "Dateinummer nicht im erlaubten Bereich!"_ansi},
    {212, "Zu wenig Parameter!"_ansi},
    {216, "Falscher Parametertyp: "_ansi},
    {221, "Während der Druckausgabe verboten: "_ansi},
    {222, "Box nicht innerhalb des Fensters!"_ansi},
    {223, "Negative Fenstergröße!"_ansi},
    {224, "ICON nicht vorhanden: "_ansi},
    {225, "ICON nicht vorhanden! (Nur 0..4)"_ansi},
    {226, "Fehler bei der Menüerstellung!"_ansi},
    {228, "Bitmap nicht ladbar: "_ansi},
    {229, "Bitmap konnte nicht gespeichert werden: "_ansi},
    {233, "Das Element gibt es nicht!"_ansi},
    {235, "Drucken ist nicht möglich!"_ansi},
    {237, "Der Befehl setzt ein Fenster vorraus!"_ansi},
    {240, "Zu wenig Speicher für Bereichs-Variable!"_ansi},
    {244, "Der Text paßt nicht komplett in die Bereichsvariable!"_ansi},
    {247, "Fehler beim Laden der DLL: "_ansi},
    {248, "Funktion in DLL nicht vohanden: "_ansi},
    {250, "SETTIMER fehlt!"_ansi},
    {252, "Menü ist nicht ladbar: "_ansi},
    {261, "Unbekanntes Create-Objekt: "_ansi},
    {262, "Unbekannter Schalter: "_ansi},
    {263, "Unbekannte Subfunktion: "_ansi},
    {269, "Kein freier CALLBACK mit der gewünschten Parameterzahl!"_ansi},
    {272, "Operation nicht auf Objekte anwendbar: "_ansi},
    {275, "Zuweisung auf dieses Objekt nicht möglich: "_ansi},
    {276, "Struktur bzw. Bereich zu klein: "_ansi},
    {280, "Funktion nicht auf dieses Fensterobjekt anwendbar!"_ansi},
    {282, "Das Array paßt nicht komplett in die Liste!"_ansi},
    {284, "Fehler im Regulären Ausdruck: "_ansi},
    {287, "Matrix-Zuweisung hier nicht möglich."_ansi},
    {290, "Das Quell-Array paßt nicht komplett in das Ziel-Array!"_ansi},
    {292, "Dynamische Arrays bei MAT nicht erlaubt: "_ansi},
    {293, "Unbekannter INTERSECT-Typ: "_ansi},
    {294, "Array für Zuweisung muß vom gleichen Typ sein: "_ansi},
    {298, "Metafile nicht ladbar: "_ansi},
    {300, "Datei kann nicht gelesen werden: "_ansi},
    {301, "Datei kann nicht erzeugt werden: "_ansi},
    {303, "Fehler beim Schreiben: "_ansi},
    {305, "REGISTRY: "_ansi},
    {350, "Internetverbindung nicht möglich: "_ansi},
    {400, "OpenGL ist nicht initialisiert!"_ansi},
    {401, "Devicekontext für OpenGL konnte nicht erstellt werden!"_ansi},
    {402, "Kein passendes Pixelformat für OpenGL gefunden!"_ansi},
    {403, "OpenGL-Pixelformat kann nicht gesetzt werden!"_ansi},
    {404, "OpenGL-Renderkontext kann nicht erzeugt werden!"_ansi},
    {405, "OpenGL-Renderkontext kann nicht aktiviert werden!"_ansi},
    {406, "Ungültige Textur-Datei: "_ansi},
    {408, "QNGL-Daten nicht gefunden."_ansi},
    {409, "Zu viele QNGL-Dateien geladen!"_ansi},
    {410, "Ungültiger QNGL-Typ: "_ansi},
    {411, "Ungültger Objekttyp: "_ansi},
    {412, "Ungültige QNGL-Nummer!"_ansi},
};

static_assert(std::ranges::is_sorted(kErrorTexts, {}, &ErrorEntry::number));

}  // namespace

std::string_view SharedErrorText(int number) {
  const auto entry = std::ranges::lower_bound(kErrorTexts, number, {}, &ErrorEntry::number);
  return entry != std::end(kErrorTexts) && entry->number == number ? entry->text : std::string_view();
}

}  // namespace quendra
