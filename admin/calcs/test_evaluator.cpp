#include "test_evaluator.h"

#include <array>

#include "equation_tokens.h"
#include "number_text.h"

namespace kestran {

namespace {

enum class Operation { None, Multiply, Add, Subtract, Divide };

struct SourceField {
    const char* table;
    const char* field;
};

// Sources 1..6; the others are not read.
constexpr std::array<SourceField, 6> kSources{{{"Emissions", "CO2"},
                                               {"Emissions", "CH4"},
                                               {"Emissions", "N2O"},
                                               {"Sequestration", "Annual t CO2 eq"},
                                               {"Sequestration", "Potential Max"},
                                               {"Energy", "MJ"}}};

std::optional<double> apply(Operation operation, double left, double right,
                            std::optional<double> previous) {
    switch (operation) {
        case Operation::Multiply:
            return left * right;
        case Operation::Add:
            return left + right;
        case Operation::Subtract:
            return left - right;
        case Operation::Divide:
            if (right == 0) return std::nullopt;
            return left / right;
        case Operation::None:
            break;
    }
    return previous;
}

}  // namespace

std::optional<QString> test_evaluate_calculation(const std::vector<CalculationToken>& tokens,
                                                 const ComponentSourceLookup& source,
                                                 QChar decimal_separator) {
    if (tokens.empty()) return std::nullopt;
    // The accumulator and the last result may hold no figure; they then count as 0.
    std::optional<double> accumulator = 0.0;
    std::optional<double> result;
    double left = 0, right = 0, operand = 0;
    Operation operation = Operation::None;
    int finished = 0;
    for (const CalculationToken& token : tokens) {
        if (token.type == token_type::Function) {
            if (token.dp_id >= 1 && token.dp_id <= 4)
                operation = static_cast<Operation>(token.dp_id);
            finished = 0;
        } else {
            if (token.type == token_type::DataItem) {
                operand = 1;
            } else if (token.type == token_type::DatabaseSource && token.dp_id >= 1 &&
                       token.dp_id <= static_cast<long long>(kSources.size())) {
                const SourceField& field = kSources[static_cast<std::size_t>(token.dp_id - 1)];
                operand = source(QString::fromUtf8(field.table), QString::fromUtf8(field.field))
                              .value_or(0);
            }
            if (left != 0) right = operand;
            if (accumulator.value_or(0) == 0) {
                if (left == 0) left = operand;
            } else {
                left = *accumulator;
                right = operand;
            }
            if (finished == 1) {
                result = apply(operation, left, right, result);
                accumulator = result;
                operand = left = right = 0;
            }
        }
        ++finished;
    }
    return accumulator ? format_number(*accumulator, decimal_separator) : QString();
}

}  // namespace kestran
