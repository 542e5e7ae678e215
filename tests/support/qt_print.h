#pragma once

#include <QString>
#include <QStringList>
#include <ostream>

// Lets test failures show Qt texts readably.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* os) {
    *os << '{';
    for (const QString& t : list) *os << '"' << t.toStdString() << "\" ";
    *os << '}';
}
