/*
 * Loads switch rows with their ticks and works out which of them a save has to write.
 * schalterLaden fills two parallel vectors, zeilen with the tick and bekannt with the text read
 * for the same index, and the later functions rely on that shared index. schalterPlanen compares
 * three states per row: the tick, the text known to the form and the text stored now. It writes
 * nothing itself; the caller carries out the plan after putting the text of konfliktFrage to the
 * user.
 */
#include "masters/settings/Schalterstand.h"

#include "frame/core/GlobalSettings.h"
#include "masters/settings/Einstellungsdateien.h"
#include "platform/ini/IniFile.h"

namespace mivo::masters::settings {

namespace {

// A missing text is not normal, so a row without a stored value gets planned even when nobody
// changed it.
bool normal(const std::optional<QString>& text) {
    return text && (*text == QLatin1String("1") || *text == QLatin1String("0"));
}

bool ein(const std::optional<QString>& text) { return text && gespeichertEin(*text); }

// The stored values of many switches, each settings file read once for all of them rather than
// once a switch (the catalogue holds hundreds).
class Ablagen {
public:
    std::optional<QString> wert(const Schalter& s) {
        switch (s.ablage) {
        case Ablage::Global: return aus(global_, false, s.tag);
        case Ablage::Test: return aus(test_, true, s.tag);
        case Ablage::Lokal: return lokalGespeichert(s.tag);
        case Ablage::Keine: break;
        }
        return std::nullopt;
    }

private:
    static std::optional<QString> aus(std::optional<ini::IniFile>& datei, bool test, const QString& key) {
        // Loaded for the first row that needs this file and then kept, so one Ablagen holds a
        // snapshot and does not see later changes.
        if (!datei)
            datei = ini::IniFile::load(test ? frame::gettestfile() : frame::globalSettingsFile());
        return datei->value(frame::kSystemSection, key);
    }
    std::optional<ini::IniFile> global_, test_;
};

}  // namespace

// Rows that are not stored are skipped, so an empty key gives -1; of duplicate keys the first row
// wins.
int Schalterstand::zeileVon(const QString& key) const {
    for (int i = 0; i < int(zeilen.size()); ++i)
        if (gespeichert(zeilen[std::size_t(i)]) && zeilen[std::size_t(i)].tag.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool gespeichert(const Schalter& s) { return s.ablage != Ablage::Keine && !s.tag.isEmpty(); }

std::optional<QString> jetztGespeichert(const Schalter& s) {
    switch (s.ablage) {
    case Ablage::Global: return globalGespeichert(s.tag, false);
    case Ablage::Test: return globalGespeichert(s.tag, true);
    case Ablage::Lokal: return lokalGespeichert(s.tag);
    case Ablage::Keine: break;
    }
    return std::nullopt;
}

Schalterstand schalterLaden(std::vector<Schalter> zeilen) {
    Schalterstand stand;
    stand.zeilen = std::move(zeilen);
    // New entries are empty optionals; rows skipped below keep that, and the tick they came in
    // with.
    stand.bekannt.resize(stand.zeilen.size());
    Ablagen ablagen;
    for (std::size_t i = 0; i < stand.zeilen.size(); ++i) {
        Schalter& s = stand.zeilen[i];
        if (!gespeichert(s))
            continue;
        stand.bekannt[i] = ablagen.wert(s);
        s.ein = ein(stand.bekannt[i]);
    }
    return stand;
}

Schalterstand systemSchalterOeffnen(std::vector<Schalter> zeilen) {
    const QString lager = QStringLiteral("lagerbuchenls");
    // Has to run before schalterLaden, or the row would be loaded as missing and appear unticked.
    if (!globalGespeichert(lager, false))
        frame::saveglobsetting(lager, QStringLiteral("1"));
    return schalterLaden(std::move(zeilen));
}

// Known "0", tick set, file now "1": the row lands in konflikte and "1" is planned as well. Known
// "0", tick unchanged, file now "1": nothing is planned and the stored value stays.
Schalterplan schalterPlanen(const Schalterstand& stand) {
    Schalterplan plan;
    for (std::size_t i = 0; i < stand.zeilen.size(); ++i) {
        const Schalter& s = stand.zeilen[i];
        if (!gespeichert(s))
            continue;
        const std::optional<QString>& vorher = stand.bekannt[i];
        const std::optional<QString> jetzt = jetztGespeichert(s);
        const QString neu = Schalterstand::wert(s.ein);
        if (s.ein != ein(vorher)) {
            // Changed here and also elsewhere meanwhile: named before anything is written.
            if (ein(jetzt) != ein(vorher))
                plan.konflikte.push_back(int(i));
            plan.schreiben.push_back({int(i), neu});
        } else if (!normal(jetzt)) {
            // Not changed here: only brought into the stored form, keeping its meaning now.
            plan.schreiben.push_back({int(i), Schalterstand::wert(ein(jetzt))});
        }
    }
    return plan;
}

QString konfliktFrage(const Schalterstand& stand, const Schalterplan& plan) {
    if (plan.konflikte.empty())
        return {};
    QStringList namen;
    for (int i : plan.konflikte) {
        const Schalter& s = stand.zeilen[std::size_t(i)];
        // The two-argument arg fills both places in one pass, so a "%2" inside a caption is not
        // replaced.
        namen << QStringLiteral("%1 (%2)").arg(s.bez.trimmed().isEmpty() ? s.tag : s.bez.trimmed(), s.tag);
    }
    return QStringLiteral("Diese Einstellungen wurden inzwischen an einem anderen Arbeitsplatz geändert:\n%1\n\n"
                          "Sollen Ihre Werte trotzdem gespeichert werden?")
        .arg(namen.join(QLatin1Char('\n')));
}

}  // namespace mivo::masters::settings
