// The frame both Sage KHK hand-overs run in: one hand-over of the tenant at a time, the earlier
// files' question, the missing exchange folder, the stamps all or none; and the addresses as
// the master records read them.
#include "exchange/accounting/Belegstempel.h"
#include "exchange/accounting/KhkSaetze.h"
#include "exchange/accounting/KhkUebergabe.h"
#include "frame/locks/JobLock.h"
#include "platform/db/DbError.h"
#include "schema/Fields.h"
#include "tests/sales/documents/BelegTenant.h"

#include <QDir>
#include <QFile>

namespace mivo::test {
namespace {

namespace ac = exchange::accounting;
namespace F = mivo::fields;

class KhkUebergabe : public BelegTenant {
protected:
    void SetUp() override {
        BelegTenant::SetUp();
        createSchemaTables(*db, {"skonto"});
    }
    bool gestempelt(qint64 id) { return field("auftrag", "auf_tgebucht", "auf_nid", id).toDateTime().date().year() > 1; }
    void datei(const QString& pfad) {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\"RAD40\"\r\n");
    }
};

// Fails the commit when it reaches the given document.
class Scheitern : public db::CommitHook {
public:
    explicit Scheitern(qint64 id) : id_(id) {}
    void beforeWrite(db::RowChange& change, db::CommitContext&) override {
        if (change.id == id_)
            throw db::DbError(db::DbErrorKind::Other, QStringLiteral("Datensatz gesperrt"));
    }

private:
    qint64 id_;
};

TEST_P(KhkUebergabe, OneHandOverAtATimeTheSecondWorkstationIsTold) {
    auto zweiter = connect();
    frame::JobLock anderer(*zweiter);
    bool hierGelaufen = false, dortGelaufen = false;
    anderer.runAlone(s("khk-uebergabe"), [&] {
        dortGelaufen = true;
        EXPECT_FALSE(ac::khkAlleinUebergeben(*db, [&] { hierGelaufen = true; }));
    });
    EXPECT_TRUE(dortGelaufen);
    EXPECT_FALSE(hierGelaufen);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].title, s("Sperre"));
    EXPECT_TRUE(messages.shown()[0].text.startsWith(s("Eine Übergabe an Sage/KHK läuft zur Zeit an einem anderen Arbeitsplatz.")));
    // Once the other run is over, this one runs.
    EXPECT_TRUE(ac::khkAlleinUebergeben(*db, [&] { hierGelaufen = true; }));
    EXPECT_TRUE(hierGelaufen);
}

TEST_P(KhkUebergabe, StampsAllOrNone) {
    const qint64 a = beleg(13), b = beleg(13), c = beleg(51);
    const QDateTime jetzt(QDate(2024, 3, 8), QTime(10, 0));
    const QVariantMap stempel{{s("auf_tgebucht"), jetzt}, {s("auf_lsperre"), true}};
    auto sitzung = session();
    Scheitern scheitern(b);
    sitzung->pipeline().add(&scheitern);
    QString fehler;
    EXPECT_FALSE(ac::stempeln(*sitzung, F::auftrag::kTable, F::auftrag::auf_nid, {a, b, c}, stempel, &fehler));
    EXPECT_EQ(fehler, s("Datensatz gesperrt"));
    for (qint64 id : {a, b, c})
        EXPECT_FALSE(gestempelt(id)) << id;
    sitzung->pipeline().remove(&scheitern);

    ASSERT_TRUE(ac::stempeln(*sitzung, F::auftrag::kTable, F::auftrag::auf_nid, {a, c}, stempel, &fehler)) << fehler.toStdString();
    EXPECT_TRUE(gestempelt(a));
    EXPECT_FALSE(gestempelt(b));
    EXPECT_TRUE(gestempelt(c));
    EXPECT_TRUE(field("auftrag", "auf_lsperre", "auf_nid", c).toBool());
}

TEST_P(KhkUebergabe, EarlierFilesAndMissingFolder) {
    const QString ordner = folder.filePath(s("austausch"));
    ac::KhkPfade p{ordner, ordner + s("/OPDEBIT.DIF"), QString(), ordner + s("/EXPORT.DIF")};
    EXPECT_FALSE(ac::khkOrdnerVorhanden(p));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text,
              s("Das Austauschverzeichnis ") + QDir::toNativeSeparators(ordner) + s(" ist nicht vorhanden.\nEs wurde nichts übergeben."));
    EXPECT_FALSE(QDir(ordner).exists());  // never created

    QDir().mkpath(ordner);
    EXPECT_TRUE(ac::khkOrdnerVorhanden(p));
    EXPECT_TRUE(ac::khkFruehereDateien({p.kunden, p.buchungen}));  // nothing there: no question
    EXPECT_EQ(messages.shown().size(), 1u);
    datei(p.buchungen);
    messages.answerMessage(frame::ResultNo);
    EXPECT_FALSE(ac::khkFruehereDateien({p.kunden, p.buchungen}));
    EXPECT_TRUE(QFile::exists(p.buchungen));
    EXPECT_EQ(messages.shown().back().text, s("Sind die Daten in Sage/KHK eingelesen worden ?\n(JA löscht die vorhandenen Übertragungsdateien)"));
    EXPECT_EQ(messages.shown().back().title, s("EXPORT"));
    messages.answerMessage(frame::ResultYes);
    EXPECT_TRUE(ac::khkFruehereDateien({p.kunden, p.buchungen}));
    EXPECT_FALSE(QFile::exists(p.buchungen));
}

TEST_P(KhkUebergabe, AddressesWithTermAndBankConnections) {
    const qint64 term = insert("skonto", "sko_nid", {{s("sko_ntag1"), 14}, {s("sko_nsko1"), s("2")}, {s("sko_ntag"), 30}});
    const qint64 a = insert("adresse", "adr_nid",
                            {{s("adr_cdeb"), s("1234")}, {s("adr_cname"), s("Müller")}, {s("adr_nskoid1"), term}, {s("adr_nlimit"), s("25999.99")}});
    const qint64 ohne = insert("adresse", "adr_nid", {{s("adr_cdeb"), s("77")}});
    insert("bankvbg", "ban_nid", {{s("ban_nadrid"), a}, {s("ban_ntyp"), 2}, {s("ban_nblz"), 0}, {s("ban_ckonto"), s("99")}});
    insert("bankvbg", "ban_nid", {{s("ban_nadrid"), a}, {s("ban_ntyp"), 1}, {s("ban_nblz"), 37040044}, {s("ban_cbank"), s("Stadtbank")}});
    insert("bankvbg", "ban_nid", {{s("ban_nadrid"), a}, {s("ban_ntyp"), 1}, {s("ban_nblz"), 1}, {s("ban_cbank"), s("Zweite")}});

    const std::vector<ac::KhkAdresse> adressen = ac::khkAdressen(*db, {ohne, a});
    ASSERT_EQ(adressen.size(), 2u);
    EXPECT_EQ(adressen[0].nid, a);  // ordered by id
    const QStringList f = ac::khkV40Kunde(adressen[0], *ac::khkAdressKonditionen(adressen[0], nullptr), QDate(2024, 3, 8));
    ASSERT_EQ(f.size(), ac::kKhkV40KundeFelder);
    // Fields as the layout numbers them (1-based).
    EXPECT_EQ((QStringList{f[1], f[3], f[23], f[24], f[46], f[48], f[49], f[50]}),
              (QStringList{s("0123400000"), s("Müller"), s("25"), s("014200000000030"), s("37040044"), s("Stadtbank"), s("0"), s("99")}));
    const QStringList o = ac::khkV40Kunde(adressen[1], *ac::khkAdressKonditionen(adressen[1], nullptr), QDate(2024, 3, 8));
    EXPECT_EQ((QStringList{o[24], o[46], o[49]}), (QStringList{s("000000000000000"), QString(), QString()}));
}

INSTANTIATE_TEST_SUITE_P(Engines, KhkUebergabe, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
