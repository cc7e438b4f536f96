#pragma once

#include "office/archive/Archivclient.h"
#include "platform/archive/Beschreibung.h"

#include <QHash>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace mivo::office::archive {

// The global setting naming the folder archive's root.
inline const QString kOrdnerarchivSetting = QStringLiteral("eloarchiv");

// One document of the folder archive: a file with its description beside it.
struct Archivdokument {
    qint64 id = 0;
    QString beschreibung;  // path of the .EID file
    QString datei;         // path of the document (empty when only the description is there)
    mivo::archive::Beschreibung werte;
};

// Reads every description below the folders (recursively) with its document; with `passt`, only
// those it accepts (their documents are looked up only then). Unreadable descriptions are skipped
// and named in `fehler`.
std::vector<Archivdokument> archivdokumente(const QStringList& ordner, QStringList* fehler = nullptr,
                                            const std::function<bool(const mivo::archive::Beschreibung&)>& passt = {});

// Whether a description answers an index search: "ELOINDEX=<key>" matches `AdrNr`, `AufID` or
// the keywording key, "ZMIVOID=<number>" the document number; alternatives joined by "||".
bool passtZuIndex(const mivo::archive::Beschreibung& b, const QString& suche);
// The same test with the search read once, for many descriptions.
std::function<bool(const mivo::archive::Beschreibung&)> indexFilter(const QString& suche);

// The stable id of an archive path (same path, same id, in every session); above 1, 1 is the root.
qint64 archivId(const QString& pfad);

// The archive client over a folder tree: folders are folders, documents are files described by
// .EID files beside them; the transfer folder is listed under the root as well. Searches compare
// the short name (the description's "Kurzname", else "Dateiname") or the n-th description line.
class Ordnerarchiv : public Archivclient {
public:
    Ordnerarchiv(QString wurzel, QString transfer);

    qint64 getEntryId(qint64 i) override;
    void elowindow(const QString&) override {}
    void bringtofront() override {}
    qint64 activeuserid() override { return 1; }
    void prepareObjectEx(qint64 id, int art, int maske) override;
    void prepareobject(int, int, int) override;
    QString objShort() const override { return kurz_; }
    void setObjShort(const QString& text) override;
    QString objmemo() const override { return memo_; }
    void setObjmemo(const QString& text) override { memo_ = text; }
    int objflags() const override { return flags_; }
    void setObjflags(int flags) override { flags_ = flags; }
    void setobjattrib(int feld, const QString& text) override;
    int doInvisibleSearch() override;
    void gotoId(qint64 id) override;
    int objtypeex() const override { return typ_; }
    QString objIDate() const override { return idatum_; }
    QString objXDate() const override { return xdatum_; }
    QString getdocumentpath(qint64 id, int version) override;
    QString loadusername(qint64 user) override;
    QString getarcname() override;
    qint64 doselarctree(const QString& titel) override;
    QString getentryname(qint64 id) override;
    void setLookupdelimiter(const QString& zeichen) override { trenner_ = zeichen; }
    int addpostboxfile(const QString& pfad) override;
    int movetoarchive(const QString& archivpfad) override;
    void login(const QString&, const QString&, const QString&) override {}

    const QString& wurzel() const { return wurzel_; }

private:
    void einlesen();
    std::optional<QString> ordnerPfad(qint64 id);
    const Archivdokument* dokument(qint64 id);
    QStringList ordnerListe() const;

    QString wurzel_, transfer_;
    bool eingelesen_ = false;
    std::vector<Archivdokument> dokumente_;
    QHash<qint64, qsizetype> dokIndex_;
    QHash<qint64, QString> ordner_;
    std::vector<qint64> liste_;  // the listed folder's entries
    std::vector<qint64> treffer_;
    int feld_ = 0;               // 0: the short name
    QString such_;
    QString kurz_, memo_, idatum_, xdatum_, trenner_ = QStringLiteral("/"), postfach_;
    int flags_ = 0, typ_ = 0;
};

}  // namespace mivo::office::archive
