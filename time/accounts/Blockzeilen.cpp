#include "time/accounts/Blockzeilen.h"

#include "output/Arbeitsmappe.h"

#include <QLocale>

namespace mivo::zeit::konten {

void blockSchreiben(output::Arbeitsmappe& blatt, int ersteZeile, const Block& block) {
    using Stil = output::Arbeitsmappe::Stil;
    for (int r = 0; r < block.zeilenzahl(); ++r)
        for (const Blockzelle& z : block.zeilen[size_t(r)].zellen) {
            if (z.wert.typeId() == QMetaType::Double || z.wert.typeId() == QMetaType::Int)
                blatt.zahl(ersteZeile + r, z.spalte, z.wert.toDouble(), z.fett ? Stil::FettZahl : Stil::Zahl);
            else
                blatt.text(ersteZeile + r, z.spalte, z.wert.toString(), z.fett ? Stil::Fett : Stil::Standard);
        }
}

QString monatsname(int monat) {
    static const char* const namen[] = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                                        "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    return monat >= 1 && monat <= 12 ? QString::fromUtf8(namen[monat - 1]) : QString();
}

QString prozenttext(double satz) { return QLocale(QLocale::German).toString(satz, 'f', 2) + QStringLiteral(" %"); }

}  // namespace mivo::zeit::konten
