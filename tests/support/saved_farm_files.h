#pragma once

#include <QString>
#include <QTemporaryDir>
#include <initializer_list>

#include "database.h"
#include "user_database_files.h"

namespace kestran::test {

// The codes the reference dairy farm ticks: dairy cows' enteric fermentation, housed slurry and
// pasture, with their modifiers' usual classes.
inline const std::initializer_list<const char*> kDairyFarmItems{
    "E1", "C1", "S12", "S13", "S7", "M1", "N1", "M4", "N7", "M12", "N27"};

// An assessment file at `path` with `items` ticked; its quantities are the caller's to add.
inline Database farm_ticking(const QString& path, std::initializer_list<const char*> items) {
    create_farm_save_db(path);
    Database farm = Database::open(path);
    for (const char* code : items)
        farm.execute(QStringLiteral("INSERT INTO [XSave Items] VALUES (?)"),
                     {QString::fromLatin1(code)});
    return farm;
}

// The reference dairy farm saved as an assessment file: 100 cows, housed half the year, on
// slurry without a crust and fed no additive and the usual crude protein.
inline QString save_dairy_farm(const QTemporaryDir& dir, int cows = 100,
                               const QString& name = QStringLiteral("dairy.kmd")) {
    const QString path = dir.filePath(name);
    Database farm = farm_ticking(path, kDairyFarmItems);
    farm.execute(QStringLiteral("INSERT INTO [XSave Data] VALUES (1, ?), (45, 50)"), {cows});
    return path;
}

// The reference dairy farm named `farm`, 100 cows housed half the year, in the tables of `suffix`
// of an existing file: the plain ones of a farm file, " Baseline" or " Future" of a project.
inline void write_dairy_farm(const QString& path, const QString& suffix, const QString& farm) {
    Database db = Database::open(path);
    for (const char* code : kDairyFarmItems)
        db.execute(QStringLiteral("INSERT INTO [XSave Items%1] VALUES (?)").arg(suffix),
                   {QString::fromLatin1(code)});
    db.execute(QStringLiteral("INSERT INTO [XSave Data%1] VALUES (1, 100), (45, 50)").arg(suffix));
    db.execute(QStringLiteral("INSERT INTO [XSave Farm%1] VALUES (?)").arg(suffix), {farm});
}

}  // namespace kestran::test
