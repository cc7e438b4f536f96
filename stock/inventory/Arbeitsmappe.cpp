#include "stock/inventory/Arbeitsmappe.h"

#include <xlsxwriter.h>

#include <QByteArray>
#include <QMetaType>

namespace mivo::stock::inventory {

struct Arbeitsmappe::Daten {
    lxw_workbook* mappe = nullptr;
    lxw_worksheet* blatt = nullptr;
    lxw_format* fett = nullptr;
    lxw_format* titel = nullptr;
};

Arbeitsmappe::Arbeitsmappe(const QString& pfad) : d_(std::make_unique<Daten>()) {
    const QByteArray name = pfad.toLocal8Bit();
    d_->mappe = workbook_new(name.constData());
    if (!d_->mappe) {
        fehler_ = QStringLiteral("Die Datei %1 kann nicht angelegt werden").arg(pfad);
        return;
    }
    d_->blatt = workbook_add_worksheet(d_->mappe, nullptr);
    d_->fett = workbook_add_format(d_->mappe);
    format_set_bold(d_->fett);
    d_->titel = workbook_add_format(d_->mappe);
    format_set_bold(d_->titel);
    format_set_font_size(d_->titel, 14);
}

Arbeitsmappe::~Arbeitsmappe() {
    if (d_->mappe)
        workbook_close(d_->mappe);
}

bool Arbeitsmappe::offen() const { return d_->blatt != nullptr; }

void Arbeitsmappe::schreiben(int zeile, int spalte, const QVariant& wert, bool fett, double groesse) {
    if (!offen() || !wert.isValid() || wert.isNull())
        return;
    lxw_format* format = groesse > 0 ? d_->titel : fett ? d_->fett : nullptr;
    const lxw_row_t r = lxw_row_t(zeile - 1);
    const lxw_col_t c = lxw_col_t(spalte - 1);
    switch (wert.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        worksheet_write_number(d_->blatt, r, c, wert.toDouble(), format);
        break;
    default: {
        const QByteArray text = wert.toString().toUtf8();
        worksheet_write_string(d_->blatt, r, c, text.constData(), format);
    }
    }
}

void Arbeitsmappe::formel(int zeile, int spalte, const QString& formel, bool fett) {
    if (!offen())
        return;
    const QByteArray text = formel.toUtf8();
    worksheet_write_formula(d_->blatt, lxw_row_t(zeile - 1), lxw_col_t(spalte - 1), text.constData(), fett ? d_->fett : nullptr);
}

void Arbeitsmappe::spaltenbreite(int spalte, double zeichen) {
    if (offen())
        worksheet_set_column(d_->blatt, lxw_col_t(spalte - 1), lxw_col_t(spalte - 1), zeichen, nullptr);
}

bool Arbeitsmappe::schliessen() {
    if (!d_->mappe)
        return false;
    const lxw_error e = workbook_close(d_->mappe);
    d_->mappe = nullptr;
    d_->blatt = nullptr;
    if (e != LXW_NO_ERROR) {
        fehler_ = QStringLiteral("Die Arbeitsmappe kann nicht geschrieben werden: %1").arg(QString::fromUtf8(lxw_strerror(e)));
        return false;
    }
    return true;
}

QString spaltenname(int spalte) {
    QString out;
    for (int n = spalte; n > 0; n = (n - 1) / 26)
        out.prepend(QChar(u'A' + (n - 1) % 26));
    return out;
}

}  // namespace mivo::stock::inventory
