/*
 * Answers the archive client's calls from maps that a test fills in. The calls build on a state:
 * gotoId() loads a folder's entries, getEntryId() turns an index into an id, and prepareObjectEx()
 * selects the entry that the following property reads describe. Searches return the hits set by
 * the test, and calls that would change the archive do nothing.
 */
#pragma once

// An archive client over a map of folders and documents, for the customer archive tests.
#include "office/archive/Archivclient.h"

#include <QHash>
#include <QList>

#include <stdexcept>

namespace mivo::test {

struct FakeEintrag {
    QString kurz;
    bool ordner = false;
    QString pfad;  // documents
    QString datum = QStringLiteral("01.02.2024");
};

class FakeArchivclient : public office::archive::Archivclient {
public:
    QHash<qint64, FakeEintrag> eintraege;
    QHash<qint64, QList<qint64>> inhalt;  // folder id -> entries
    QList<qint64> treffer;                // hits of the search
    QString gesucht;
    qint64 benutzer = 7;
    qint64 gewaehlt = 0;  // the folder chooser's answer
    // Positive folder ids, although gotoId() receives them negated.
    QList<qint64> fehlerhafteOrdner;
    qint64 gezeigt = 0;  // the last gotoId

    // One index range for two lists: 0x10000000 is the first search hit, 0x10000001 the second,
    // and lower numbers count through the folder loaded last. An index past the end gives 0.
    qint64 getEntryId(qint64 i) override {
        if (i >= 0x10000000)
            return treffer.value(int(i - 0x10000000), 0);
        return liste_.value(int(i), 0);
    }
    void elowindow(const QString&) override {}
    void bringtofront() override {}
    qint64 activeuserid() override { return benutzer; }
    // Must come before the property reads. An unknown id is accepted and reads as a document with
    // an empty name and the default date.
    void prepareObjectEx(qint64 id, int, int) override { aktuell_ = id; }
    void prepareobject(int, int, int) override {}
    QString objShort() const override { return eintraege.value(aktuell_).kurz; }
    void setObjShort(const QString& text) override { gesucht = text; }
    QString objmemo() const override { return {}; }
    void setObjmemo(const QString&) override {}
    int objflags() const override { return 0; }
    void setObjflags(int) override {}
    void setobjattrib(int, const QString&) override {}
    int doInvisibleSearch() override { return treffer.isEmpty() ? 0 : 1; }
    // Folders are passed negated: gotoId(-10) loads the entries of folder 10. A document's
    // positive id, such as 11, looks up -11 and leaves the list empty. The id is recorded before
    // the throw, and a folder that throws keeps the previous list.
    void gotoId(qint64 id) override {
        gezeigt = id;
        if (fehlerhafteOrdner.contains(-id))
            throw std::runtime_error("kein Ordner");
        liste_ = inhalt.value(-id);
    }
    int objtypeex() const override { return eintraege.value(aktuell_).ordner ? 1 : 254; }
    QString objIDate() const override { return eintraege.value(aktuell_).datum; }
    QString objXDate() const override { return eintraege.value(aktuell_).datum; }
    QString getdocumentpath(qint64 id, int) override { return eintraege.value(id).pfad; }
    QString loadusername(qint64) override { return QStringLiteral("Archivar"); }
    QString getarcname() override { return QStringLiteral("Hauptarchiv"); }
    qint64 doselarctree(const QString&) override { return gewaehlt; }
    QString getentryname(qint64 id) override { return eintraege.value(id).kurz; }
    void setLookupdelimiter(const QString&) override {}
    // Both filing calls answer -1 and store nothing.
    int addpostboxfile(const QString&) override { return -1; }
    int movetoarchive(const QString&) override { return -1; }
    void login(const QString&, const QString&, const QString&) override {}

private:
    QList<qint64> liste_;
    qint64 aktuell_ = 0;
};

}  // namespace mivo::test
