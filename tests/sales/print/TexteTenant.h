#pragma once

#include "sales/print/Belegtexte.h"
#include "sales/print/DruckKontext.h"
#include "platform/report/Rows.h"
#include "tests/platform/report/ReportTestSupport.h"
#include "tests/sales/documents/BelegTenant.h"

#include <QMap>
#include <QRegularExpression>

namespace mivo::test {

// A sales tenant (with the address tables a document print reads) and a print-run context whose
// global settings and switches come from the maps below.
class TexteTenant : public BelegTenant {
protected:
    void SetUp() override {
        BelegTenant::SetUp();
        kontext.print.globalSetting = [this](const QString& key) { return globals.value(key, s("0")); };
        kontext.featureSwitch = [this](const QString& key) { return switches.value(key, s("0")); };
        kontext.nuserlogin = kUser;
    }

public:
    qint64 adresse(QVariantMap v) { return insert("adresse", "adr_nid", std::move(v)); }
    qint64 anschrift(qint64 adrid, const char* block, const char* anrede = "", int art = 0) {
        return insert("anschrift", "ans_nid",
                      {{s("ans_nadrid"), adrid}, {s("ans_nstans"), art}, {s("ans_mans"), s(block)}, {s("ans_cbranrede"), s(anrede)}});
    }
    qint64 bank(qint64 adrid, const char* name, qint64 blz, const char* konto, const char* iban = "", const char* bic = "") {
        return insert("bankvbg", "ban_nid",
                      {{s("ban_nadrid"), adrid}, {s("ban_cbank"), s(name)}, {s("ban_nblz"), blz}, {s("ban_ckonto"), s(konto)},
                       {s("ban_ciban"), s(iban)}, {s("ban_cbic"), s(bic)}});
    }
    // An own firm at plant `werk` with its postal block.
    qint64 eigeneFirma(const char* name, qint64 werk = 0, QVariantMap v = {}) {
        v.insert(s("adr_leigen"), true);
        v.insert(s("adr_cname"), s(name));
        v.insert(s("adr_nwerid"), werk);
        const qint64 id = adresse(v);
        anschrift(id, name);
        return id;
    }
    QString text(const char* name) const {
        const expr::Value v = kontext.print.values.get(s(name));
        return v.isText() ? v.asText() : v.toDisplay();
    }
    QString element(const QString& array, int index) const {
        const int h = kontext.print.values.resolve({}, array, false);
        return h < 0 ? s("<fehlt>") : kontext.print.values.element(h, index).asText();
    }

    sales::print::DruckKontext kontext;
    QMap<QString, QString> globals, switches;
};

// A firm with a bank row, a customer with an invoice block and a salutation, and documents of
// any kind with a sub-position, an internal and a cancelled position, for prints read back from
// their PDF.
class TexteBelegTenant : public TexteTenant {
protected:
    void SetUp() override {
        TexteTenant::SetUp();
        sales::print::registerBelegpositionen();
        const qint64 firma = eigeneFirma("Metall GmbH", 0,
                                         {{s("adr_cvname"), s("Muster")}, {s("adr_cstrasse"), s("Hauptstr. 1")},
                                          {s("adr_cplz"), s("12345")}, {s("adr_cort"), s("Berlin")}, {s("adr_ctel1"), s("030 123")}});
        bank(firma, "Sparkasse Berlin", 12345678, "4711");
        kunde = adresse({{s("adr_cname"), s("Kunde AG")}});
        db->exec(s("UPDATE \"anschrift\" SET \"ans_mans\" = ? WHERE \"ans_nadrid\" = ?"),
                 {s("Muster Metall GmbH\r\nHauptstr. 1\r\n12345 Berlin"), firma});
        anschrift(kunde, "Kunde AG\r\nIndustriestr. 5\r\n50667 Köln", "Sehr geehrter Herr Kunde,");
        anschrift(kunde, "Kunde AG\r\nBuchhaltung\r\nPostfach 99\r\n50668 Köln", "", 1);
    }
    void TearDown() override {
        report::unregisterRowSource(sales::print::kBelegpositionen);
        TexteTenant::TearDown();
    }

public:
    // Net 1,000.00 on 15.01.2024, 30 days net; a long first position makes two pages.
    qint64 dokument(int art, const char* nummer) {
        QString langtext;
        for (int i = 1; i <= 45; ++i)
            langtext += s("Fertigung nach Zeichnung, Arbeitsgang %1\r\n").arg(i);
        const qint64 auf = beleg(art, {{s("auf_cfaufnr"), s(nummer)}, {s("auf_nadrid"), kunde}, {s("auf_deing"), QDate(2024, 1, 15)},
                                      {s("auf_nwert"), 1000}, {s("auf_nnetto"), 30}, {s("auf_mzahltxt"), s("Zahlbar innerhalb 30 Tagen netto")},
                                      {s("auf_mans"), s("Kunde AG\r\nBuchhaltung\r\nPostfach 99\r\n50668 Köln")}});
        position(auf, "100", "6", {{s("adt_npos"), s("1")}, {s("adt_cprodukt"), s("Antriebswelle")}, {s("adt_mpos"), langtext}});
        position(auf, "100", "4", {{s("adt_npos"), s("1.1")}, {s("adt_cprodukt"), s("Kugellager")},
                                   {s("adt_mpos"), s("Kugellager")}});  // as an article whose texts are alike leaves it
        position(auf, "50", "1", {{s("adt_npos"), s("2")}, {s("adt_cprodukt"), s("Interne Prüfung")}, {s("adt_lintpos"), true}});
        position(auf, "70", "1", {{s("adt_npos"), s("3")}, {s("adt_cprodukt"), s("Stornierter Flansch")}, {s("adt_lstorno"), true}});
        return auf;
    }
    static QString flachText(QString text) { return text.replace(QRegularExpression(s("\\s+")), s(" ")); }
    // Where a word begins on its page, in points (pdftotext's word boxes); -1 when absent.
    static double links(const QString& pdf, const char* wort) {
        const auto html = runTool(s("pdftotext"), {s("-bbox"), pdf, s("-")});
        const QRegularExpression box(s("<word xMin=\"([0-9.]+)\"[^>]*>%1</word>").arg(s(wort)));
        const auto m = box.match(html ? QString::fromUtf8(*html) : QString());
        return m.hasMatch() ? m.captured(1).toDouble() : -1;
    }

    qint64 kunde = 0;
};

}  // namespace mivo::test
