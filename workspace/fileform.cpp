/*
 * Chooses a reader by the extension of the file name and reads the matrix with it. Matrix files go
 * straight to their own reader; tables are first loaded as text, then parsed with the separator
 * their form calls for.
 */
#include "fileform.h"

#include "matrixfile.h"
#include "tabletext.h"

#include <algorithm>
#include <cctype>

namespace orvalen {

FileForm fileFormOf(std::string_view fileName)
{
    // Stopping at a slash too keeps a dot in a directory name from counting: data.csv/matrix is a
    // matrix file.
    const std::size_t dot = fileName.find_last_of("./");
    if (dot == std::string_view::npos || fileName[dot] != '.')
        return FileForm::MatrixFile;
    std::string extension(fileName.substr(dot + 1));
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    if (extension == "tsv")
        return FileForm::TabSeparated;
    if (extension == "csv")
        return FileForm::CommaSeparated;
    if (extension == "txt")
        return FileForm::TabsOrSpaces;
    return FileForm::MatrixFile;
}

TMatrix readMatrixInItsForm(const std::string &fileName)
{
    const FileForm form = fileFormOf(fileName);
    if (form == FileForm::MatrixFile)
        return readMatrixFile(fileName);
    const std::string text = readInputFile(fileName);
    try {
        return parseTable(text,
                          form == FileForm::TabSeparated         ? TableSeparator::Tab
                              : form == FileForm::CommaSeparated ? TableSeparator::Comma
                                                                 : TableSeparator::TabsOrSpaces);
    } catch (const TableError &error) {
        // Only parsing is inside the try, so errors from reading the file pass through unchanged.
        throw NotAMatrixFileError(error.text());
    }
}

} // namespace orvalen
