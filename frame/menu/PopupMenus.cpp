#include "frame/menu/PopupMenus.h"

namespace mivo::frame {
namespace {

PopupEntry item(int number, const char* text, bool bold = false) {
    PopupEntry e;
    e.number = number;
    e.text = QString::fromUtf8(text);
    e.bold = bold;
    return e;
}

PopupEntry separator(int number) {
    PopupEntry e;
    e.number = number;
    e.separator = true;
    e.enabled = false;
    return e;
}

}  // namespace

PopupEntry* PopupDefinition::entry(int number) {
    for (PopupEntry& e : entries)
        if (e.number == number)
            return &e;
    return nullptr;
}

const PopupEntry* PopupDefinition::entry(int number) const {
    return const_cast<PopupDefinition*>(this)->entry(number);
}

QStringList popupNames() {
    return {QStringLiteral("nodemenu"),  QStringLiteral("nodemenu2"),    QStringLiteral("nodemenu3"),
            QStringLiteral("nodemenu4"), QStringLiteral("spalten"),      QStringLiteral("rightclick"),
            QStringLiteral("itemmenu"),  QStringLiteral("headerpopup"),  QStringLiteral("headerpopup2"),
            QStringLiteral("cellpopup"), QStringLiteral("cellpopup2")};
}

PopupDefinition popupDefinition(const QString& written, int businessUnits) {
    const QString name = written.trimmed().toLower();
    PopupDefinition p;
    p.name = name;
    auto& e = p.entries;
    if (name == QLatin1String("nodemenu")) {
        e = {item(1, "Eigenschaften", true), separator(2), item(3, "Negative Auswahl"), separator(4),
             item(5, "Neuer Eintrag"), item(6, "Umbenennen"), separator(7), item(8, "Löschen"), separator(9),
             item(11, "Favorit"), item(12, "Kopieren"), item(13, "Ausschneiden"), item(14, "Einfügen")};
        e.back().enabled = false;  // until something was copied or cut
        if (businessUnits > 1) {
            e.push_back(separator(15));
            e.push_back(item(16, "Ordnerstruktur aus Unternehmenbereichen erstellen"));
        }
    } else if (name == QLatin1String("nodemenu2")) {
        e = {item(1, "Eigenschaften", true)};
    } else if (name == QLatin1String("nodemenu3")) {
        e = {item(1, "Negative Auswahl"), item(2, "Favorit")};
    } else if (name == QLatin1String("nodemenu4")) {
        e = {item(1, "Eigenschaften")};
    } else if (name == QLatin1String("spalten")) {
        p.title = QStringLiteral("Verfügbare Spalten");
        p.behaviour = PopupBehaviour::ToggleCheck;
    } else if (name == QLatin1String("rightclick")) {
        p.behaviour = PopupBehaviour::Clipboard;
        e = {item(1, "Kopieren"), item(2, "Ausschneiden"), item(3, "Einfügen")};
        e[0].shortcut = QStringLiteral("Ctrl+C");
        e[1].shortcut = QStringLiteral("Ctrl+X");
        e[2].shortcut = QStringLiteral("Ctrl+V");
    } else if (name == QLatin1String("itemmenu")) {
        e = {item(1, "Öffnen", true), item(2, "Verschieben"), item(3, "Kopieren"), separator(4), item(5, "Löschen"),
             separator(6), item(7, "Drucken"), item(8, "Telefonnummer kopieren")};
    } else if (name == QLatin1String("headerpopup")) {
        e = {item(1, "Aufsteigend sortieren"), item(2, "Absteigend sortieren"), item(3, "Sortierung aufheben"),
             item(4, "Filter setzen"),         item(5, "Filter entfernen"),     item(6, "Spalten ein-/ausblenden")};
    } else if (name == QLatin1String("headerpopup2")) {
        e = {item(1, "Alle anhaken"), item(2, "Alle abwählen")};
    } else if (name == QLatin1String("cellpopup")) {
        e = {item(1, "Formel zurücksetzen")};
    } else if (name == QLatin1String("cellpopup2")) {
        e = {item(1, "Zurücksetzen")};
    }
    return p;
}

PopupDefinition itemmenu(const ItemMenuButtons& buttons) {
    PopupDefinition p = popupDefinition(QStringLiteral("itemmenu"));
    const std::pair<int, bool> shown[] = {
        {1, buttons.edit}, {2, buttons.move}, {3, buttons.copy}, {5, buttons.remove}, {7, buttons.print}};
    for (const auto& [number, on] : shown)
        p.entry(number)->enabled = on;
    return p;
}

}  // namespace mivo::frame
