// Writes the program's standard template: a new empty position as the
// program prepares it (water, SI, the maker's standard, free entry, the
// first valve kind), saved by the program's own position-file writer.
//
//   buildvorlage <program folder> <out.vor>
//
// The program folder must hold what the preparation reads: the German
// language and medium-name files and the reference database in "spr". No
// window is started: the position is a record with its valve object. Runs
// without a display; any message box is answered OK and printed, and then
// the build fails.

#include "fields/codelisten.h"
#include "fields/einheiten.h"
#include "fields/numtext.h"
#include "fields/optionen.h"
#include "fields/positionmodel.h"
#include "fields/referenzdb.h"
#include "fluids/medien/medienordner.h"
#include "fluids/medien/mediennamen.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "positions/posdatei.h"
#include "sprache/sprache_listen.h"
#include "sprache/sprache_tabellen.h"
#include "valves/neueposition.h"
#include "valves/ventilposition.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <exception>

namespace {

// What of the language's lists a new position reads: the code lists' texts
// (the valve kind is chosen by its text) and the medium list bound to code
// list 2. The template holds no caption and no field list, so the unit and
// field lists keep what they have.
class CodelistenZiele : public shell::SprachListenZiele {
public:
    int codeListCount() const override { return int(fields::Codelisten.Namen.size()); }
    void setCodeListTexts(int liste, const QStringList& texte) override
    {
        auto& t = fields::Codelisten.Texte;
        if (liste < 0)
            return;
        if (std::size_t(liste) >= t.size())
            t.resize(std::size_t(liste) + 1);
        t[std::size_t(liste)] = texte;
    }
    QStringList codeListTexts(const QString& name) override
    {
        QStringList texte;
        fields::FillCodeListTexts(name, texte);
        return texte;
    }
    void fillPressureUnitLists() override {}
    void bindMediumList() override { setCodeListTexts(fields::kListeMEDIUM, medien::Mediumliste.Namen()); }
    std::vector<QStringList*> markedPressureUnitLists() override { return {}; }
    std::vector<QStringList*> unitLists() override { return {}; }
    int fieldCount() const override { return 0; }
    QString fieldListSource(int) const override { return {}; }
    void setFieldList(int, const QStringList&) override {}
    std::vector<QStringList*> displayLists() override
    {
        std::vector<QStringList*> l;
        for (QStringList& t : fields::Codelisten.Texte)
            l.push_back(&t);
        return l;
    }
    QString languageCode() const override { return fields::Optionen().Sprache; }
};

// The smallest start of a run that can prepare a new position: reference
// database and code lists, unit tables, the German language with its list
// texts and medium names. Empty on success, else what failed (a message box
// shown on the way is reported by the caller).
QString startInDeutsch(const QString& programm, shell::SprachTabellen& sprache, CodelistenZiele& listen)
{
    const QString spr = programm + QStringLiteral("/spr");
    if (!fields::DAOEngine)
        fields::ZugriffDAOStart();
    fields::DatenbankOeffnen(spr + QStringLiteral("/db1.mdb"));
    if (!fields::Referenzdatenbank)
        return QStringLiteral("no reference database in ") + spr;
    fields::NIdentsLaden();
    fields::BuildUnitTables();

    // The template's texts are the maker's German ones, whatever language
    // the building machine has.
    auto& o = fields::Optionen();
    o.Sprache = QStringLiteral("de");
    if (sprache.LoadLanguageFile(spr, QStringLiteral("Tarv2de.spr"), &listen))
        return QStringLiteral("the German language file could not be loaded");
    fields::SetzeDbTextQuellen([&sprache](int n) { return sprache.text(n); },
                               [&sprache](int n) { return sprache.MeldungsTexte[n]; },
                               [] { return fields::Optionen().Sprache; });
    medien::SetzeMedienOrdner({programm, programm + QStringLiteral("/vor"), spr});
    medien::LoadMediumNames(o.Sprache);
    listen.bindMediumList();
    // Nor does the building machine's locale choose the decimal sign.
    o.Dezimalzeichen = u'.';
    fields::SetDecimalSeparator(o.Dezimalzeichen);
    return {};
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: buildvorlage <program folder> <out.vor>\n", stderr);
        return 2;
    }
    QCoreApplication app(argc, argv);
    QTemporaryDir ordner;
    // A settings store of its own: nothing of the building user's settings
    // reaches the template.
    fields::SetSettingsStoreFolder(ordner.filePath(QStringLiteral("einstellungen")));
    platform::ScriptedAnswerer antworten;

    QString fehler;
    try {
        shell::SprachTabellen sprache;
        CodelistenZiele listen;
        fehler = startInDeutsch(QString::fromLocal8Bit(argv[1]), sprache, listen);
        if (fehler.isEmpty() && antworten.count() == 0) {
            valves::TVentilPosition position;
            fields::SetzeAktivePosition(&position);
            valves::NeuePositionVorbelegen(position);
            fehler = positions::PositionDateiSpeichern(position, QString::fromLocal8Bit(argv[2]));
            fields::SetzeAktivePosition(nullptr);
        }
        fields::SetzeDbTextQuellen({}, {}, {});
    } catch (const std::exception& e) {
        fehler = QString::fromUtf8(e.what());
    }
    for (const platform::MessageRequest& r : antworten.requests())
        std::fprintf(stderr, "buildvorlage: %s\n", qPrintable(r.text));
    if (!fehler.isEmpty())
        std::fprintf(stderr, "buildvorlage: %s\n", qPrintable(fehler));
    return antworten.count() == 0 && fehler.isEmpty() ? 0 : 1;
}
