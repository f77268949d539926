// The list of the dates that could not be read.
#include "shell/unread_dates_dialog.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "platform/safe_file.h"
#include "shell/dialogs.h"
#include "shell/status_bar.h"
#include "timeline/open_file.h"

namespace yorvane {
namespace {

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The unread dates of a file as rows, read from the model as they are shown.
class TUnreadDatesModel : public QAbstractTableModel {
 public:
  explicit TUnreadDatesModel(std::shared_ptr<const TOpenFile> file, QObject* parent)
      : QAbstractTableModel(parent), file_(std::move(file)) {}

  static constexpr int kColumns = 4;
  static QString Heading(int column) {
    static const char* const kHeadings[kColumns] = {"Person", "Event", "Date", "Line"};
    return QString::fromLatin1(kHeadings[column]);
  }

  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(file_->Records().UnreadDates().size());
  }
  int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : kColumns; }

  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    return Cell(index.row(), index.column());
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
    return Heading(section);
  }

  // A cell's text: the person by name and id (a family by its id), the event's tag, the date as written, the line.
  QString Cell(int row, int column) const {
    const TRecordList& records = file_->Records();
    const TUnreadDate& date = records.UnreadDates()[static_cast<std::size_t>(row)];
    switch (column) {
      case 0: {
        const QString id = Text(records.IdOf(date.Record));
        if (!date.Record.IsIndividual()) return QStringLiteral("Family ") + id;
        const std::string_view name = records.Individual(date.Record.Index).Name;
        return name.empty() ? id : Text(name) + " (" + id + ")";
      }
      case 1: return Text(KindTag(date.Kind));
      case 2: return Text(date.Date);
      default: return QString::number(date.Line);
    }
  }

 private:
  std::shared_ptr<const TOpenFile> file_;
};

}  // namespace

QString UnreadDatesText(std::size_t count) {
  return CountText(static_cast<long long>(count)) + (count == 1 ? " date not read" : " dates not read");
}

QString EveryFormReadsText(std::size_t count) {
  return CountText(static_cast<long long>(count)) + " of them can be read with every date form";
}

TUnreadDatesDialog::TUnreadDatesDialog(QWidget* parent, std::shared_ptr<const TOpenFile> file, TDialogs& dialogs)
    : QDialog(parent), file_(std::move(file)), dialogs_(dialogs) {
  setObjectName("UnreadDatesDialog");
  const auto unread = file_->Records().UnreadDates();
  setWindowTitle(UnreadDatesText(unread.size()) + " in " + Text(file_->FileName()));
  resize(640, 420);

  table_ = new QTableView(this);
  table_->setObjectName("UnreadDatesTable");
  table_->setModel(new TUnreadDatesModel(file_, table_));
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->horizontalHeader()->setStretchLastSection(false);
  table_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  table_->verticalHeader()->hide();

  auto* copy = new QPushButton(QStringLiteral("&Copy"), this);
  copy->setObjectName("CopyBut");
  connect(copy, &QPushButton::clicked, this, [this] { QApplication::clipboard()->setText(ListText()); });
  auto* save = new QPushButton(QStringLiteral("&Save..."), this);
  save->setObjectName("SaveBut");
  connect(save, &QPushButton::clicked, this, &TUnreadDatesDialog::SaveList);
  auto* close = new QPushButton(QStringLiteral("Close"), this);
  close->setObjectName("CloseBut");
  connect(close, &QPushButton::clicked, this, &QDialog::accept);

  // Offered only where the file was read in the usual forms and the full reading would read some.
  std::size_t everyFormReads = 0;
  for (const TUnreadDate& date : unread) everyFormReads += date.EveryFormReads ? 1 : 0;
  auto* buttons = new QHBoxLayout;
  if (everyFormReads > 0) {
    everyForm_ = new QPushButton(EveryFormReadsText(everyFormReads), this);
    everyForm_->setObjectName("EveryFormBut");
    everyForm_->setToolTip(QStringLiteral("Turn on Read every date form in the options and read the file again"));
    connect(everyForm_, &QPushButton::clicked, this, [this] {
      everyFormChosen_ = true;
      accept();
    });
    buttons->addWidget(everyForm_);
  }
  buttons->addStretch(1);
  buttons->addWidget(copy);
  buttons->addWidget(save);
  buttons->addWidget(close);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(table_, 1);
  layout->addLayout(buttons);
}

QString TUnreadDatesDialog::ListText() const {
  const auto* model = static_cast<const TUnreadDatesModel*>(table_->model());
  QString text;
  for (int column = 0; column < TUnreadDatesModel::kColumns; ++column) {
    text += (column ? "\t" : "") + TUnreadDatesModel::Heading(column);
  }
  text += '\n';
  for (int row = 0; row < model->rowCount(); ++row) {
    for (int column = 0; column < TUnreadDatesModel::kColumns; ++column) {
      QString cell = model->Cell(row, column);
      cell.replace('\t', ' ').replace('\n', ' ').replace('\r', ' ');
      text += (column ? "\t" : "") + cell;
    }
    text += '\n';
  }
  return text;
}

void TUnreadDatesDialog::SaveList() {
  const QList<TFileType> types{{QStringLiteral("Tab-separated text (*.txt)"), QStringLiteral("*.txt")}};
  const auto choice = dialogs_.SaveFileName(this, QStringLiteral("Save the dates not read"),
                                            QStringLiteral("dates not read.txt"), types, 1);
  if (!choice) return;
  const QByteArray bytes = ListText().toUtf8();
  try {
    SaveBytesSafely(choice->FileName.toStdString(), std::string_view(bytes.constData(), std::size_t(bytes.size())));
  } catch (const std::exception& e) {
    dialogs_.ShowError(this, QString::fromUtf8(e.what()));
  }
}

}  // namespace yorvane
