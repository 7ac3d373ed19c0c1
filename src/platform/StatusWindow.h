#pragma once

#include <QString>
#include <QWidget>

#include <vector>

namespace tavix {
// A status window divided into parts, each given by its right edge in
// pixels. In a part's text a tab centres what follows it and a second tab
// right-aligns what follows that.
class StatusWindow : public QWidget {
    Q_OBJECT
public:
    explicit StatusWindow(QWidget* parent = nullptr);

    // Right edges of the parts; -1 stretches a part to the window's edge.
    void SetParts(const std::vector<int>& rightEdges);
    const std::vector<int>& Parts() const { return edges; }
    void SetPartText(int part, const QString& text);
    QString PartText(int part) const;
    // The frame of part `part` in the window; empty when it has no room.
    QRect PartRect(int part) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<int> edges;
    std::vector<QString> texts;
};
} // namespace tavix
