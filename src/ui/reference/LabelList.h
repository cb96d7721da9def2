#pragma once

#include <QListView>

class TLabelListModel;

// TLabelList: the label list of the left pane, one 14-pixel row per label
// in Arial 8. Enter and the left mouse button ask to jump to the selected
// label; with none selected, Up or Down selects the one with the focus frame.
class TLabelList : public QListView {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 14;

    explicit TLabelList(QWidget *parent = nullptr);

    TLabelListModel *Model() const { return FModel; }
    // The selected row; -1 for none.
    int SelectedRow() const;

signals:
    void JumpRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    TLabelListModel *FModel;
};
