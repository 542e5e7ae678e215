#include "print_style.h"

#include "mitigation_options_table.h"

namespace kestran {

QStringList report_print_style() {
    QStringList lines{QStringLiteral("<style media=print>"), QStringLiteral("body{font-size:14px}"),
                      QStringLiteral("td{overflow-wrap:break-word}"),
                      QStringLiteral("img{max-width:100%}")};
    lines << mitigation_table_print_rules(QLatin1String(kNarrowPaperClass));
    lines << QStringLiteral("</style>");
    return lines;
}

}  // namespace kestran
