#pragma once

#include <QString>

namespace mivo::frame {

// The amount in German words, lower case and without blanks, rounded to whole units (halves
// away from zero): 12345 -> "zwölftausenddreihundertfünfundvierzig". Written up to
// 999 999 999 999; larger amounts give an empty text, negative ones a leading "minus".
QString Zahlen_in_Worte(double betrag);

// The digits of the whole part (cut towards zero) as words joined by "-": 405 ->
// "vier-null-fünf"; a minus sign is kept.
QString Zahlen_mit_Bindestrich(double betrag);

}  // namespace mivo::frame
