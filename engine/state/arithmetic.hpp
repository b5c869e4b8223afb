#pragma once
// The small arithmetic of number arguments: "+", "-", "*", "/" and ":"
// (rounded division), with "*", "/", ":" binding first.

#include <stdexcept>
#include <string>
#include <string_view>

namespace quillo {

// A number argument that cannot be read. It stops the statement that used
// it; the tick reports it and play goes on.
class ConversionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The present value written for an argument that starts with an operator:
// fixed notation, never an exponent, so the evaluator can read it back.
std::string currentvalue_text(double currentvalue);

// Evaluates an argument whose references are already replaced. Blanks are
// ignored; an argument starting with an operator applies it to
// `currentvalue`; a leading "<" or ">" is kept; "~" at the start is a minus
// sign. The result is the total rounded half to even, as decimal text;
// `lastnumber` becomes the total rounded to three decimals; an empty
// argument gives "0" and leaves it as it was. Throws ConversionError for
// text that is no number, a division by zero, or a total that is not finite
// or too large.
std::string evaluate_arithmetic(std::string_view expanded, double currentvalue, double& lastnumber);

}  // namespace quillo
