#include "startcommandline.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace orvalen {
namespace {

// The member order matters: help and version are initialised by calls on parser, so parser has to
// be declared before them.
struct Parser {
    QCommandLineParser parser;
    QCommandLineOption help = parser.addHelpOption();
    QCommandLineOption version = parser.addVersionOption();

    Parser()
    {
        parser.setApplicationDescription(
            QStringLiteral("Orvalen, a matrix calculator: two operands A and B of up to 10 x 10 single-precision\n"
                           "elements, and the result of their sum, difference, product or an inverse."));
        // Together the two read "[FILE_A [FILE_B]]" in the usage line.
        parser.addPositionalArgument(QStringLiteral("FILE_A"),
                                     QStringLiteral("A matrix file (.mtx) to open into A at start."),
                                     QStringLiteral("[FILE_A"));
        parser.addPositionalArgument(QStringLiteral("FILE_B"), QStringLiteral("A matrix file to open into B at start."),
                                     QStringLiteral("[FILE_B]]"));
        // "-platform" is one option (Qt's), not eight letters.
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    }
};

QStringList argumentsOf(int argc, char *argv[])
{
    // The program's name at index 0 is kept, because QCommandLineParser skips the first entry of
    // the list it parses.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

void print(std::FILE *stream, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
}

} // namespace

std::optional<int> answerInformationRequest(int argc, char *argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("Orvalen"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ORVALEN_VERSION));
    Parser p;
    // The result is ignored on purpose: parse(), unlike process(), neither prints nor exits, so an
    // option unknown here, such as -platform, does not stop the start.
    p.parser.parse(argumentsOf(argc, argv));
    // addHelpOption() also defines --help-all, but the option it returns stands for --help, so the
    // other is asked for by name.
    if (p.parser.isSet(p.help) || p.parser.isSet(QStringLiteral("help-all"))) {
        // The usage line names the program as it was called: it needs the
        // application's arguments, and no display.
        QCoreApplication application(argc, argv);
        print(stdout, p.parser.helpText());
        return 0;
    }
    if (p.parser.isSet(p.version)) {
        // As orvalen-calc says it: the command, the product, the version.
        print(stdout, QStringLiteral("orvalen (Orvalen) %1\n").arg(QCoreApplication::applicationVersion()));
        return 0;
    }
    return std::nullopt;
}

std::optional<std::vector<std::string>> startFiles(int argc, char *argv[])
{
    // Latin-1 maps every byte to one character and back: the parser sees
    // the options as typed and gives the names back byte for byte.
    QStringList bytewise;
    for (int i = 0; i < argc; ++i)
        bytewise << QString::fromLatin1(argv[i]);
    Parser p;
    if (!p.parser.parse(bytewise)) {
        Parser readable; // the same fault, in the words the user typed
        readable.parser.parse(argumentsOf(argc, argv));
        print(stderr, QStringLiteral("orvalen: %1\nTry 'orvalen --help'.\n").arg(readable.parser.errorText()));
        return std::nullopt;
    }
    // More than two files (a desktop's Exec=orvalen %F) open the first two;
    // the window says which were left out.
    const QStringList files = p.parser.positionalArguments();
    std::vector<std::string> names;
    for (const QString &file : files)
        names.push_back(file.toLatin1().toStdString());
    return names;
}

} // namespace orvalen
