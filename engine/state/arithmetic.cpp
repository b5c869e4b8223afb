#include "engine/state/arithmetic.hpp"

#include <charconv>
#include <cmath>
#include <vector>

#include "common/numbers.hpp"

namespace quillo {

namespace {

bool is_operator(char c) { return c == '+' || c == '-' || c == '*' || c == '/' || c == ':'; }

double read_number(const std::string& text) {
  if (text.empty()) return 0;  // an empty rest after the last operator
  // Plain decimal numbers only: no "inf", "nan", hex or "," separators.
  if (text.find_first_not_of("0123456789.eE+-") != std::string::npos)
    throw ConversionError("'" + text + "' is not a valid floating point value");
  auto value = parse_real(text, false);
  if (!value) throw ConversionError("'" + text + "' is not a valid floating point value");
  return *value;
}

double apply(double a, char op, double b) {
  switch (op) {
    case '*': return a * b;
    case '+': return a + b;
    case '-': return a - b;
    default:
      if (b == 0) throw ConversionError("Division by zero");
      return op == ':' ? round_half_even(a / b) : a / b;
  }
}

}  // namespace

std::string currentvalue_text(double currentvalue) {
  char buf[400];
  auto res = std::to_chars(buf, buf + sizeof buf, currentvalue, std::chars_format::fixed);
  return std::string(buf, res.ptr);
}

std::string evaluate_arithmetic(std::string_view expanded, double currentvalue, double& lastnumber) {
  std::string t;
  for (char c : expanded)
    if (c != ' ') t += c;
  if (t.empty()) return "0";  // `lastnumber` stays as it was
  if (is_operator(t[0])) t = currentvalue_text(currentvalue) + t;
  std::string kept;
  if (t[0] == '<' || t[0] == '>') {
    kept = t.substr(0, 1);
    t.erase(0, 1);
  }
  if (!t.empty() && t[0] == '~') t[0] = '-';

  // Numbers and the operators between them; an operator where no number has
  // begun is the sign of the next number.
  std::vector<std::string> numbers(1);
  std::vector<char> operators;
  for (size_t i = 0; i < t.size(); ++i) {
    if (i > 0 && is_operator(t[i]) && !numbers.back().empty()) {
      operators.push_back(t[i]);
      numbers.emplace_back();
    } else {
      numbers.back() += t[i];
    }
  }

  // "*", "/" and ":" first, left to right; then the sum of the terms.
  double total = 0;
  char term_sign = '+';
  double term = read_number(numbers[0]);
  for (size_t k = 0; k < operators.size(); ++k) {
    double next = read_number(numbers[k + 1]);
    if (operators[k] == '+' || operators[k] == '-') {
      total = apply(total, term_sign, term);
      term_sign = operators[k];
      term = next;
    } else {
      term = apply(term, operators[k], next);
    }
  }
  total = apply(total, term_sign, term);

  auto rounded = round_to_int(total);
  if (!rounded) throw ConversionError("Invalid floating point operation");
  lastnumber = round_half_even(total * 1000) / 1000;
  return kept + std::to_string(*rounded);
}

}  // namespace quillo
