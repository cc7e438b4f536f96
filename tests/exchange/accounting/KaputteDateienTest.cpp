// Damaged bank statements, account lists and bank code directories: each is told in German,
// writes nothing and costs a block and a line of memory, not its size.
#include "exchange/accounting/Kontoauszug.h"
#include "exchange/forms/KontenForm.h"
#include "exchange/forms/KontoauszugForm.h"
#include "tests/exchange/accounting/BankFormulare.h"
#include "tests/exchange/accounting/KaputteDateien.h"
#include "ui/base/BaseButton.h"

#include <QTest>

namespace mivo {
namespace {

using test::s;
namespace F = exchange::forms;

const QString kNullbyte = QStringLiteral("Zeile 1 enthält ein Nullbyte: Die Datei ist kein Text in der Windows-Codepage oder in UTF-8 "
                                         "(sondern etwa UTF-16 oder eine Binärdatei).");

QString fixture(const char* pfad) { return s(MIVO_SOURCE_ROOT "/tests/exchange/accounting/") + s(pfad); }

class KaputteDateien : public test::BankFormulare {
public:
    QDir ordner() const { return QDir(folder.path()); }
    struct Fall {
        const char* was;
        QString datei;
        QString meldung;
    };
    // The five damaged forms of a file; `abschnitt` and `kippen` (text, offset, mask) say where
    // it is cut off and which byte changes.
    std::vector<Fall> faelle(const char* vorlage, const QByteArray& abschnitt, const QByteArray& kippen, int versatz, char maske,
                             const QStringList& meldungen) {
        const QByteArray gut = test::dateiInhalt(fixture(vorlage));
        const QString endung = QFileInfo(s(vorlage)).suffix();
        const QDir o = ordner();
        return {{"abgeschnitten", test::dateiSchreiben(o, s("kurz.") + endung, test::abgeschnitten(gut, abschnitt)), meldungen.value(0)},
                {"Byte verändert", test::dateiSchreiben(o, s("gekippt.") + endung, test::gekippt(gut, kippen, versatz, maske)), meldungen.value(1)},
                {"zu groß", test::riesigSchreiben(o, s("gross.") + endung, gut),
                 s("Die Datei \"gross.%1\" ist größer als 64 MB und wird nicht eingelesen.").arg(endung)},
                {"UTF-16", test::dateiSchreiben(o, s("utf16.") + endung, test::alsUtf16(gut)), kNullbyte},
                {"Nullbytes", test::dateiSchreiben(o, s("null.") + endung, QByteArray(1024 * 1024, '\0')), kNullbyte}};
    }
    QStringList konten() {
        QStringList out;
        auto q = db->exec(s("SELECT \"kon_ckonto\", \"kon_cbez\" FROM \"konten\" ORDER BY \"kon_nid\""));
        while (q.next())
            out << q.value(0).toString().trimmed() + QLatin1Char(' ') + q.value(1).toString().trimmed();
        return out;
    }
};

// Cut off before the last page's closing balance; one bit of an amount changed (the balances
// no longer add up); the colon of an entry's tag changed (the entry would vanish into the
// purpose before it: the balances tell).
TEST_P(KaputteDateien, StatementFilesRefused) {
    auto faelle = this->faelle("mt940/sparkasse_seiten.sta", ":62F:", ":61:2403050305CR1190", 16, 0x08,
                               {s("Zeile 14: Der Kontoauszug bricht ab, ihm fehlt der Schlusssaldo (:62F:): Die Datei ist unvollständig."),
                                s("Zeile 12: Anfangssaldo 10000,00 und Umsätze 8940,00 ergeben nicht den Schlusssaldo 10940,00: "
                                  "Die Datei ist beschädigt oder unvollständig.")});
    const QByteArray gut = test::dateiInhalt(fixture("mt940/sparkasse_seiten.sta"));
    faelle.push_back({"Feldkennung verändert", test::dateiSchreiben(ordner(), s("kennung.sta"), test::gekippt(gut, ":61:2403050305DR", 0, 0x01)),
                      s("Zeile 12: Anfangssaldo 10000,00 und Umsätze 1190,00 ergeben nicht den Schlusssaldo 10940,00: "
                        "Die Datei ist beschädigt oder unvollständig.")});
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.was);
        const int gezeigt = int(messages.shownTexts().size());
        const qint64 speicher = test::zusatzspeicher([&] {
            F::KontoauszugForm f(setup("kauszug"), fall.datei);
            EXPECT_FALSE(f.geoeffnet());
        });
        EXPECT_EQ(messages.shownTexts().mid(gezeigt), QStringList{fall.meldung + s("\nEs wurde nichts gebucht.")});
        EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"zahlungen\"")), 0);
        EXPECT_LT(speicher, test::kLeserSpeicher);
        QFile::remove(fall.datei);
    }
}

// Cut off inside a quoted name; the closing quote of a name changed; the accounts stay as they were.
TEST_P(KaputteDateien, AccountListsRefused) {
    insert("konten", "kon_nid", {{s("kon_ckonto"), s("1200")}, {s("kon_cbez"), s("Bank")}, {s("kon_nart"), 1}});
    insert("konten", "kon_nid", {{s("kon_ckonto"), s("8400")}, {s("kon_cbez"), s("Erlöse 19 %")}, {s("kon_nart"), 0}});
    const QStringList vorher = konten();
    const auto faelle = this->faelle("konten/kontenplan_zitiert.csv", "Sammel", "Bank Giro\"", 9, 0x01,
                                     {s("Zeile 5: Ein Anführungszeichen ist nicht geschlossen."),
                                      s("Zeile 2: Ein Anführungszeichen ist nicht geschlossen.")});
    F::KontenForm f(setup("konten"), 0, 0, alle());
    ASSERT_TRUE(f.geoeffnet());
    f.show();
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.was);
        f.dateiWaehlen = [&] { return fall.datei; };
        const int gezeigt = int(messages.shownTexts().size());
        const qint64 speicher = test::zusatzspeicher([&] { QTest::mouseClick(f.importButton, Qt::LeftButton); });
        EXPECT_EQ(messages.shownTexts().mid(gezeigt), QStringList{fall.meldung + s("\nEs wurde nichts importiert.")});
        EXPECT_EQ(konten(), vorher);
        EXPECT_LT(speicher, test::kLeserSpeicher);
        QFile::remove(fall.datei);
    }
}

// A directory too large or no 8-bit text is not used, and says why; one cut off or with a byte
// changed gives the names it holds (nothing tells a short name from a cut one).
TEST(Bankleitzahlen, DamagedDirectoryFilesBounded) {
    QTemporaryDir dir;
    const QDir o(dir.path());
    QByteArray gut;
    for (int i = 0; i < 2000; ++i)
        gut += QByteArray::number(37040000 + i) + " Beispielbank Filiale " + QByteArray::number(i) + " K\xf6ln\r\n";
    const QString ungenutzt = s("Das Bankleitzahlenverzeichnis wird nicht verwendet: ");
    const struct {
        const char* was;
        QString datei;
        QString fehler;
        int namen;
    } faelle[] = {
        {"abgeschnitten", test::dateiSchreiben(o, s("kurz.txt"), test::abgeschnitten(gut, "37041000")), QString(), 1000},
        {"Byte verändert", test::dateiSchreiben(o, s("gekippt.txt"), test::gekippt(gut, "37040005", 0, 0x40)), QString(), 1999},
        {"zu groß", test::riesigSchreiben(o, s("gross.txt"), gut), ungenutzt + s("Die Datei \"gross.txt\" ist größer als 64 MB und wird nicht eingelesen."), 0},
        {"UTF-16", test::dateiSchreiben(o, s("utf16.txt"), test::alsUtf16(gut)), ungenutzt + kNullbyte, 0},
        {"Nullbytes", test::dateiSchreiben(o, s("null.txt"), QByteArray(1024 * 1024, '\0')), ungenutzt + kNullbyte, 0},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.was);
        exchange::accounting::Bankleitzahlen blz;
        const qint64 speicher = test::zusatzspeicher([&] { blz = exchange::accounting::Bankleitzahlen::ausDatei(fall.datei); });
        EXPECT_EQ(blz.fehler(), fall.fehler);
        EXPECT_EQ(blz.anzahl(), fall.namen);
        EXPECT_LT(speicher, test::kLeserSpeicher);
        QFile::remove(fall.datei);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, KaputteDateien, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
