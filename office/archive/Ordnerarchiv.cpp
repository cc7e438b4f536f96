/*
 * Presents a folder tree as a document archive with numeric ids, where a description file beside
 * each document holds its keywords. einlesen walks the root and the transfer folder and builds the
 * indexes from id to document and folder, and lookups by id go through these. The calls build on
 * state kept in the object: prepareobject or prepareObjectEx with 0 starts afresh, the setters
 * fill in a name or search value, then doInvisibleSearch or movetoarchive uses it. Search hits and
 * folder listings are fetched one by one with getEntryId.
 */
#include "office/archive/Ordnerarchiv.h"

#include "office/archive/ArchivSuche.h"
#include "platform/archive/Ablage.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <map>

namespace mivo::office::archive {

namespace {

constexpr qint64 kWurzelId = 1;
// Splits the index range of getEntryId: from here on it counts search hits, below it rows of the
// listed folder. 0x10000002 is the third hit.
constexpr qint64 kTrefferBasis = 0x10000000;
constexpr int kOrdnerTyp = 1;
constexpr int kDokumentTyp = 254;

// Gives one spelling per path, so "a/b/../c" and "a/c" get the same id and paths can be compared
// as text. Symbolic links are not resolved.
QString sauber(const QString& pfad) { return QDir::cleanPath(QFileInfo(pfad).absoluteFilePath()); }

QString kurzname(const mivo::archive::Beschreibung& b) {
    const QString k = mivo::archive::wert(b, QStringLiteral("Kurzname"));
    return k.isEmpty() ? mivo::archive::wert(b, QStringLiteral("Dateiname")) : k;
}

// Empty when the file does not exist, as an invalid date has no text.
QString datumVon(const QString& pfad) { return QFileInfo(pfad).lastModified().date().toString(QStringLiteral("dd.MM.yyyy")); }

}  // namespace

// The id is computed from the path alone, so it stays the same between runs without being stored,
// but a moved or renamed file gets another one. Results start at 2, which keeps 0 free for "none"
// and 1 for the root.
qint64 archivId(const QString& pfad) {
    const QByteArray h = QCryptographicHash::hash(sauber(pfad).toUtf8(), QCryptographicHash::Sha1);
    const quint64 roh = qFromBigEndian<quint64>(h.constData());
    return qint64(roh % (quint64(1) << 52)) + 2;  // within a double's integers, apart from the root
}

std::vector<Archivdokument> archivdokumente(const QStringList& ordner, QStringList* fehler,
                                            const std::function<bool(const mivo::archive::Beschreibung&)>& passt) {
    std::vector<Archivdokument> out;
    // The documents of a folder by stem, listed once per folder and only where a description is kept.
    QHash<QString, QHash<QString, QString>> dateien;
    // Finds the document that belongs to a description: the file in the same folder with the same
    // stem. Empty when there is none; callers then use the description file instead.
    const auto dokumentZu = [&](const QString& beschreibung) -> QString {
        const qsizetype schnitt = beschreibung.lastIndexOf(QLatin1Char('/'));
        const QString ordnerPfad = beschreibung.left(schnitt);
        auto it = dateien.find(ordnerPfad);
        if (it == dateien.end()) {
            QHash<QString, QString> stamm;
            QDirIterator d(ordnerPfad, QDir::Files | QDir::NoDotAndDotDot);
            while (d.hasNext()) {
                d.next();
                const QString name = d.fileName();
                const qsizetype punkt = name.lastIndexOf(QLatin1Char('.'));
                const QString endung = punkt < 0 ? QString() : name.mid(punkt + 1);
                // Descriptions themselves and half-written files must not pass as documents.
                if (endung.compare(mivo::archive::kBeschreibungEndung, Qt::CaseInsensitive) != 0 &&
                    endung.compare(QStringLiteral("tmp"), Qt::CaseInsensitive) != 0 && endung.compare(QStringLiteral("part"), Qt::CaseInsensitive) != 0)
                    stamm.insert(punkt < 0 ? name : name.left(punkt), d.filePath());
            }
            it = dateien.insert(ordnerPfad, stamm);
        }
        const QString name = beschreibung.mid(schnitt + 1);
        // Cuts off the extension and its dot, as kBeschreibungEndung holds no dot.
        return it->value(name.left(name.size() - mivo::archive::kBeschreibungEndung.size() - 1));
    };
    for (const QString& o : ordner) {
        if (o.isEmpty() || !QFileInfo(o).isDir())
            continue;
        std::vector<QString> beschreibungen;
        QDirIterator it(o, {QStringLiteral("*.") + mivo::archive::kBeschreibungEndung}, QDir::Files | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            beschreibungen.push_back(it.next());
        // QDirIterator promises no order; sorting by path keeps results the same from run to run.
        std::sort(beschreibungen.begin(), beschreibungen.end());
        for (const QString& b : beschreibungen) {
            QString grund;
            std::optional<mivo::archive::Beschreibung> werte = mivo::archive::beschreibungLesen(b, &grund);
            if (!werte) {
                // One unreadable description is noted and skipped, so it does not cost the rest of
                // the list.
                if (fehler)
                    *fehler << grund;
                continue;
            }
            // Filtered before the document is looked up, so folders without a match need not be
            // listed.
            if (passt && !passt(*werte))
                continue;
            Archivdokument d;
            d.id = archivId(b);
            d.beschreibung = b;
            d.datei = dokumentZu(b);
            d.werte = std::move(*werte);
            out.push_back(std::move(d));
        }
    }
    return out;
}

// Parses the search once and returns a test that owns the parts. "ELOINDEX=12||ZMIVOID=77" accepts
// a document whose AdrNr, AufID or Schluessel is 12 or whose Nummer is 77. Values must be equal
// including case. Parts with an unknown key or no value are dropped, and if none remain nothing
// matches.
std::function<bool(const mivo::archive::Beschreibung&)> indexFilter(const QString& suche) {
    // Each alternative: the keys it looks at and the value they must hold.
    std::vector<std::pair<QStringList, QString>> teile;
    for (const QString& teil : suche.split(QStringLiteral("||"), Qt::SkipEmptyParts)) {
        // Only the first equals sign separates, so the value may contain more of them.
        const qsizetype gleich = teil.indexOf(QLatin1Char('='));
        if (gleich < 0)
            continue;
        const QString art = teil.left(gleich).trimmed();
        const QString wert = teil.mid(gleich + 1).trimmed();
        if (wert.isEmpty())
            continue;
        if (art.compare(QStringLiteral("ELOINDEX"), Qt::CaseInsensitive) == 0)
            teile.emplace_back(QStringList{QStringLiteral("AdrNr"), QStringLiteral("AufID"), QStringLiteral("Schluessel")}, wert);
        else if (art.compare(QStringLiteral("ZMIVOID"), Qt::CaseInsensitive) == 0)
            teile.emplace_back(QStringList{QStringLiteral("Nummer")}, wert);
    }
    return [teile = std::move(teile)](const mivo::archive::Beschreibung& b) {
        for (const auto& [k, v] : b)
            for (const auto& [schluessel, wert] : teile)
                if (v == wert && schluessel.contains(k))
                    return true;
        return false;
    };
}

// Parses the search on every call; for many documents build indexFilter once.
bool passtZuIndex(const mivo::archive::Beschreibung& b, const QString& suche) { return indexFilter(suche)(b); }

// An empty folder stays empty, which the methods read as not configured. The others are cleaned
// here because ordnerListe and doselarctree compare them as prefixes.
Ordnerarchiv::Ordnerarchiv(QString wurzel, QString transfer)
    : wurzel_(wurzel.isEmpty() ? QString() : sauber(wurzel)), transfer_(transfer.isEmpty() ? QString() : sauber(transfer)) {}

QStringList Ordnerarchiv::ordnerListe() const {
    QStringList l;
    if (!wurzel_.isEmpty())
        l << wurzel_;
    // The transfer folder counts once, also when it lies inside the root.
    if (!transfer_.isEmpty() && (wurzel_.isEmpty() || !(transfer_ + QLatin1Char('/')).startsWith(wurzel_ + QLatin1Char('/'))))
        l << transfer_;
    return l;
}

// Replaces the documents and both indexes together, since dokIndex_ holds positions in dokumente_.
// Pointers handed out by dokument are invalid afterwards.
void Ordnerarchiv::einlesen() {
    dokumente_ = archivdokumente(ordnerListe());
    dokIndex_.clear();
    for (qsizetype i = 0; i < qsizetype(dokumente_.size()); ++i)
        dokIndex_.insert(dokumente_[size_t(i)].id, i);
    ordner_.clear();
    for (const QString& o : ordnerListe()) {
        ordner_.insert(archivId(o), o);
        QDirIterator it(o, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString p = it.next();
            ordner_.insert(archivId(p), p);
        }
    }
    eingelesen_ = true;
}

// Returns a copy, which outlives a later einlesen. An unknown id causes one new read, so folders
// created meanwhile are found. The root is answered without reading and may be an empty path.
std::optional<QString> Ordnerarchiv::ordnerPfad(qint64 id) {
    if (id == kWurzelId)
        return wurzel_;
    if (!eingelesen_ || !ordner_.contains(id))
        einlesen();
    if (const auto it = ordner_.constFind(id); it != ordner_.constEnd())
        return *it;
    return std::nullopt;
}

// Rereads the archive when the id is unknown, which also happens for a folder's id. The pointer is
// good only until the next einlesen; nullptr means there is no such document.
const Archivdokument* Ordnerarchiv::dokument(qint64 id) {
    if (!eingelesen_ || !dokIndex_.contains(id))
        einlesen();
    const auto it = dokIndex_.constFind(id);
    return it == dokIndex_.constEnd() ? nullptr : &dokumente_[size_t(*it)];
}

// Anything outside the current listing or hits gives 0, which is no entry's id, so a caller can
// count upwards until 0 comes back.
qint64 Ordnerarchiv::getEntryId(qint64 i) {
    if (i == -1)
        return 1;  // a folder archive needs no login
    if (i >= kTrefferBasis) {
        const qint64 n = i - kTrefferBasis;
        return n < qint64(treffer_.size()) ? treffer_[size_t(n)] : 0;
    }
    return i >= 0 && i < qint64(liste_.size()) ? liste_[size_t(i)] : 0;
}

// Loads an entry's details into the object, or clears them for id 0. An unknown id leaves them
// blank with type 0. The search and its hits are reset only by id 0, so details can be loaded
// while going through the hits.
void Ordnerarchiv::prepareObjectEx(qint64 id, int, int) {
    kurz_.clear();
    memo_.clear();
    idatum_.clear();
    xdatum_.clear();
    typ_ = 0;
    flags_ = 0;
    if (id == 0) {  // a new search
        feld_ = 0;
        such_.clear();
        treffer_.clear();
        return;
    }
    if (const Archivdokument* d = dokument(id)) {
        typ_ = kDokumentTyp;
        kurz_ = kurzname(d->werte);
        memo_ = mivo::archive::wert(d->werte, QStringLiteral("Memo"));
        const QString datum = mivo::archive::wert(d->werte, QStringLiteral("Datum"));
        // The keyworded date comes first, then the date of the document, then that of its
        // description; idatum_ is the description's file date in every case.
        xdatum_ = datum.isEmpty() ? datumVon(d->datei.isEmpty() ? d->beschreibung : d->datei) : datum;
        idatum_ = datumVon(d->beschreibung);
        return;
    }
    if (const std::optional<QString> o = ordnerPfad(id)) {
        typ_ = kOrdnerTyp;
        kurz_ = id == kWurzelId ? getarcname() : QFileInfo(*o).fileName();
        idatum_ = xdatum_ = datumVon(*o);
    }
}

// Also forgets the postbox file, so addpostboxfile has to come after this call.
void Ordnerarchiv::prepareobject(int, int, int) {
    prepareObjectEx(0, 0, 0);
    postfach_.clear();
}

// Serves two uses: the name a filed document gets, and a search by short name, which field 0
// stands for.
void Ordnerarchiv::setObjShort(const QString& text) {
    kurz_ = text;
    feld_ = 0;
    such_ = text;
}

// Fields count from 1 in the order of the description: 2 compares the second entry's value.
void Ordnerarchiv::setobjattrib(int feld, const QString& text) {
    feld_ = feld;
    such_ = text;
}

int Ordnerarchiv::doInvisibleSearch() {
    einlesen();  // a search sees what was filed meanwhile
    treffer_.clear();
    for (const Archivdokument& d : dokumente_) {
        // A description with fewer entries than the field number yields an empty value, and an
        // empty search value matches nothing.
        const QString wert = feld_ <= 0 ? kurzname(d.werte) : feld_ <= d.werte.size() ? d.werte[feld_ - 1].second : QString();
        if (!such_.isEmpty() && wert == such_)
            treffer_.push_back(d.id);
    }
    return treffer_.empty() ? 0 : 1;
}

// The sign chooses the action: 57 shows document 57, -57 lists folder 57 for getEntryId, and -1
// lists the root.
void Ordnerarchiv::gotoId(qint64 id) {
    if (id > 0) {
        if (const Archivdokument* d = dokument(id); d && archivfragen().anzeigen)
            archivfragen().anzeigen(d->datei.isEmpty() ? d->beschreibung : d->datei);
        return;
    }
    liste_.clear();
    const std::optional<QString> o = ordnerPfad(-id);
    if (!o || o->isEmpty())
        return;
    // Read again so that documents filed since the last read appear; the folder path is a copy and
    // stays valid.
    einlesen();
    QStringList unter = QDir(*o).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& u : unter)
        liste_.push_back(archivId(QDir(*o).filePath(u)));
    // A transfer folder outside the root has no parent in the tree, so it is shown as a child of
    // the root.
    if (-id == kWurzelId && ordnerListe().size() > 1)
        liste_.push_back(archivId(transfer_));
    // Only documents lying directly in the folder; deeper ones appear when their own folder is
    // listed.
    for (const Archivdokument& d : dokumente_)
        if (QFileInfo(d.beschreibung).absolutePath() == *o)
            liste_.push_back(d.id);
}

QString Ordnerarchiv::getdocumentpath(qint64 id, int) {
    const Archivdokument* d = dokument(id);
    return d ? d->datei : QString();
}

// The id is ignored: the name is that of the account running the program, from USER or else
// USERNAME.
QString Ordnerarchiv::loadusername(qint64) { return qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME")); }

QString Ordnerarchiv::getarcname() { return wurzel_.isEmpty() ? QString() : QFileInfo(wurzel_).fileName(); }

// Returns the chosen folder's id, 1 for the root, 0 when cancelled, -1 without a root or a
// chooser, and -2 for a folder outside the root.
qint64 Ordnerarchiv::doselarctree(const QString& titel) {
    if (wurzel_.isEmpty() || !archivfragen().ordnerWahl)
        return -1;
    const QString gewaehlt = archivfragen().ordnerWahl(wurzel_, titel);
    if (gewaehlt.isEmpty())
        return 0;
    const QString p = sauber(gewaehlt);
    if (p == wurzel_)
        return kWurzelId;
    if (!(p + QLatin1Char('/')).startsWith(wurzel_ + QLatin1Char('/')))
        return -2;  // outside the archive
    // Entered at once, so a folder just created in the chooser is known to an index that has
    // already been read.
    ordner_.insert(archivId(p), p);
    return archivId(p);
}

QString Ordnerarchiv::getentryname(qint64 id) {
    if (const Archivdokument* d = dokument(id))
        return kurzname(d->werte);
    const std::optional<QString> o = ordnerPfad(id);
    return !o ? QString() : id == kWurzelId ? getarcname() : QFileInfo(*o).fileName();
}

// Only remembers the path; the file must still be there when movetoarchive runs.
int Ordnerarchiv::addpostboxfile(const QString& pfad) {
    if (!QFileInfo(pfad).isFile())
        return -1;
    postfach_ = pfad;
    return 0;
}

// Files the remembered postbox file with the name and memo held at that moment, so these must be
// set first. With "#" as separator "Kunden#K12" goes to Kunden/K12 below the root; without a
// separator the whole text is one folder name. Returns 0, or -1 without a postbox file, -3 without
// a root, -4 for a forbidden path part and -2 when filing fails.
int Ordnerarchiv::movetoarchive(const QString& archivpfad) {
    if (postfach_.isEmpty())
        return -1;
    if (wurzel_.isEmpty())
        return -3;
    // Each part of the path names one folder below the root; nothing leads out of it.
    QStringList teile = trenner_.isEmpty() ? QStringList{archivpfad} : archivpfad.split(trenner_, Qt::SkipEmptyParts);
    for (const QString& t : teile)
        if (t == u"." || t == u".." || t.contains(QLatin1Char('/')) || t.contains(QLatin1Char('\\')))
            return -4;
    const QString ziel = teile.isEmpty() ? wurzel_ : QDir(wurzel_).filePath(teile.join(QLatin1Char('/')));
    QString fehler;
    const auto a = mivo::archive::ablegen(postfach_, ziel,
                                   [&](const QString& stamm) {
                                       return mivo::archive::Beschreibung{{QStringLiteral("Kurzname"), kurz_},
                                                                   {QStringLiteral("Memo"), memo_},
                                                                   {QStringLiteral("Dateiname"), stamm}};
                                   },
                                   &fehler);
    if (!a)
        return -2;
    // Cleared only on success, so a failed filing can be tried again with the same file. Dropping
    // eingelesen_ makes the next lookup see the new document.
    postfach_.clear();
    eingelesen_ = false;
    return 0;
}

}  // namespace mivo::office::archive
