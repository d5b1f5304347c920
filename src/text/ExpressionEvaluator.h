#pragma once

#include <string>

// Conditions of protocol requests: groups "(...)", '|' (or), '&' (and), prefix '!' (not) over
// comparisons "<>", ">=", "<=", ">", "<", "=" of texts and the literals "true" and "false".
// A logical operator between the first two double quotes of a text is not an operator.
// Both raise CommonErrors entry 1 ("Bad logic operand!", code -1) for an operand that is neither
// a comparison nor a literal.
bool EvaluateExpression(const std::string& text);
bool EvaluateComparison(const std::string& text);

// The local date and time as days since 30 December 1899 (the fraction is the time of day).
double LocalNowAsDays();
// A day count as "NOW" stands for it in a comparison: general format, up to 15 significant
// digits, '.' as decimal separator.
std::string DayCountText(double days);
