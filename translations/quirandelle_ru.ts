<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>quirandelle</name>
    <message>
        <source>Contents from Pages</source>
        <translation>Содержание со страниц</translation>
    </message>
    <message>
        <source>%1  ·  %2</source>
        <translation>%1  ·  %2</translation>
    </message>
    <message>
        <source>found from the document</source>
        <translation>определяется по документу</translation>
    </message>
    <message>
        <source>The document&apos;s page number minus the number printed on that page, when the page titles do not hold the printed numbers</source>
        <translation>Номер страницы в документе минус номер, напечатанный на этой странице, если названия страниц не содержат печатных номеров</translation>
    </message>
    <message>
        <source>&amp;Pages:</source>
        <translation>&amp;Страницы:</translation>
    </message>
    <message>
        <source>&amp;Offset:</source>
        <translation>С&amp;двиг:</translation>
    </message>
    <message>
        <source>One bookmark points to no page of this document.</source>
        <translation>Одна закладка не ведёт ни на одну страницу этого документа.</translation>
    </message>
    <message numerus="yes">
        <source>%n bookmarks point to no page of this document.</source>
        <translation>
            <numerusform>%n закладка не ведёт ни на одну страницу этого документа.</numerusform>
            <numerusform>%n закладки не ведут ни на одну страницу этого документа.</numerusform>
            <numerusform>%n закладок не ведут ни на одну страницу этого документа.</numerusform>
        </translation>
    </message>
    <message>
        <source>One bookmark whose line you did not edit leads elsewhere now: an edit above changed what it takes over.</source>
        <translation>Одна закладка, строку которой вы не меняли, теперь ведёт в другое место: правка выше изменила то, что она наследует.</translation>
    </message>
    <message numerus="yes">
        <source>%n bookmarks whose lines you did not edit lead elsewhere now: an edit above changed what they take over.</source>
        <translation>
            <numerusform>%n закладка, строку которой вы не меняли, теперь ведёт в другое место: правка выше изменила то, что она наследует.</numerusform>
            <numerusform>%n закладки, строки которых вы не меняли, теперь ведут в другое место: правка выше изменила то, что они наследуют.</numerusform>
            <numerusform>%n закладок, строки которых вы не меняли, теперь ведут в другое место: правка выше изменила то, что они наследуют.</numerusform>
        </translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Строка</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Заголовок</translation>
    </message>
    <message>
        <source>Destination</source>
        <translation>Назначение</translation>
    </message>
    <message>
        <source>Why</source>
        <translation>Причина</translation>
    </message>
    <message>
        <source>Keep Their Pages</source>
        <translation>Вернуть их страницы</translation>
    </message>
    <message>
        <source>Give those lines back where they led, keep your edit, and save</source>
        <translation>Вернуть этим строкам прежние назначения, сохранить вашу правку и записать</translation>
    </message>
    <message>
        <source>Save Anyway</source>
        <translation>Всё равно сохранить</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Показать</translation>
    </message>
    <message>
        <source>DjVu Files (*.djvu;*.djv) (*.djvu *.djv)</source>
        <translation>Файлы DjVu (*.djvu;*.djv) (*.djvu *.djv)</translation>
    </message>
    <message>
        <source>Insert Outline From File</source>
        <translation>Вставка оглавления из файла</translation>
    </message>
    <message>
        <source>Outlines (*.txt *.html *.htm *.toc *.text)</source>
        <translation>Оглавления (*.txt *.html *.htm *.toc *.text)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Все файлы (*)</translation>
    </message>
    <message>
        <source>Which format is %1 in?</source>
        <translation>В каком формате файл %1?</translation>
    </message>
    <message>
        <source>Export Outline</source>
        <translation>Экспорт оглавления</translation>
    </message>
    <message>
        <source>Save changes to %1?</source>
        <translation>Сохранить изменения в %1?</translation>
    </message>
    <message>
        <source>%1 has changed on disk since it was opened</source>
        <translation>%1 изменён на диске после открытия</translation>
    </message>
    <message>
        <source>Another program stored an outline in it. Overwrite stores your text over it; Reload shows the outline it holds now.</source>
        <translation>Другая программа записала в него оглавление. «Перезаписать» сохранит ваш текст поверх него; «Перечитать» покажет оглавление, которое в нём сейчас.</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>Перезаписать</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Перечитать</translation>
    </message>
    <message>
        <source>Go to Line</source>
        <translation>Переход к строке</translation>
    </message>
    <message>
        <source>Line (1 to %L1):</source>
        <translation>Строка (от 1 до %L1):</translation>
    </message>
    <message>
        <source>Match &amp;case</source>
        <translation>&amp;Учитывать регистр</translation>
    </message>
    <message>
        <source>&amp;Replace</source>
        <translation>&amp;Заменить</translation>
    </message>
    <message>
        <source>Replace &amp;All</source>
        <translation>Заменить &amp;все</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Найти</translation>
    </message>
    <message>
        <source>Replace with</source>
        <translation>Заменить на</translation>
    </message>
    <message>
        <source>↑</source>
        <translation>↑</translation>
    </message>
    <message>
        <source>Previous match (Shift+Enter)</source>
        <translation>Предыдущее совпадение (Shift+Enter)</translation>
    </message>
    <message>
        <source>↓</source>
        <translation>↓</translation>
    </message>
    <message>
        <source>Next match (Enter)</source>
        <translation>Следующее совпадение (Enter)</translation>
    </message>
    <message>
        <source>✕</source>
        <translation>✕</translation>
    </message>
    <message>
        <source>Close (Esc)</source>
        <translation>Закрыть (Esc)</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>Не найдено</translation>
    </message>
    <message>
        <source>1 replaced</source>
        <translation>Заменено: 1</translation>
    </message>
    <message>
        <source>%L1 replaced</source>
        <translation>Заменено: %L1</translation>
    </message>
    <message>
        <source>%L1 of %L2</source>
        <translation>%L1 из %L2</translation>
    </message>
    <message>
        <source>quirandelle Help</source>
        <translation>Справка quirandelle</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>The text is at the editor&apos;s limit of %L1 characters: what did not fit was not put in</source>
        <translation>Текст достиг предела редактора в %L1 символов: то, что не поместилось, не вставлено</translation>
    </message>
    <message>
        <source>No line has a problem.</source>
        <translation>Ни в одной строке нет ошибок.</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Страница %1 из %2</translation>
    </message>
    <message>
        <source>Page %1</source>
        <translation>Страница %1</translation>
    </message>
    <message>
        <source>This page cannot be shown: %1.</source>
        <translation>Эту страницу нельзя показать: %1.</translation>
    </message>
    <message>
        <source>No document is open.</source>
        <translation>Документ не открыт.</translation>
    </message>
    <message>
        <source>This line is malformed: %1.</source>
        <translation>Эта строка записана неверно: %1.</translation>
    </message>
    <message>
        <source>O&amp;pen</source>
        <translation>&amp;Открыть</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>Со&amp;хранить</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Отменить</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Повторить</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Вырезать</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Копировать</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>Вст&amp;авить</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>Выделить в&amp;сё</translation>
    </message>
    <message>
        <source>&amp;Find…</source>
        <translation>&amp;Найти…</translation>
    </message>
    <message>
        <source>R&amp;eplace…</source>
        <translation>За&amp;менить…</translation>
    </message>
    <message>
        <source>&amp;Go to Line…</source>
        <translation>П&amp;ерейти к строке…</translation>
    </message>
    <message>
        <source>Insert Field &amp;Mark</source>
        <translation>Вставить &amp;знак поля</translation>
    </message>
    <message>
        <source>&amp;Next Problem</source>
        <translation>Сле&amp;дующая ошибка</translation>
    </message>
    <message>
        <source>&amp;Topmost</source>
        <translation>&amp;Поверх всех окон</translation>
    </message>
    <message>
        <source>&amp;Explorer Context Menu</source>
        <translation>Пункт в &amp;меню файлового менеджера</translation>
    </message>
    <message>
        <source>Every &amp;Destination</source>
        <translation>&amp;Файл в каждой строке</translation>
    </message>
    <message>
        <source>Page &amp;Preview</source>
        <translation>Просмотр &amp;страницы</translation>
    </message>
    <message>
        <source>&amp;Line Numbers</source>
        <translation>&amp;Номера строк</translation>
    </message>
    <message>
        <source>P&amp;revious Page</source>
        <translation>П&amp;редыдущая страница</translation>
    </message>
    <message>
        <source>&amp;Next Page</source>
        <translation>С&amp;ледующая страница</translation>
    </message>
    <message>
        <source>&amp;Use This Page</source>
        <translation>&amp;Взять эту страницу</translation>
    </message>
    <message>
        <source>Move Entry &amp;Up</source>
        <translation>Переместить пункт &amp;вверх</translation>
    </message>
    <message>
        <source>Move Entry &amp;Down</source>
        <translation>Переместить пункт в&amp;низ</translation>
    </message>
    <message>
        <source>Move Entry &amp;Left</source>
        <translation>Переместить пункт в&amp;лево</translation>
    </message>
    <message>
        <source>Move Entry &amp;Right</source>
        <translation>Переместить пункт в&amp;право</translation>
    </message>
    <message>
        <source>&amp;Contents from Pages…</source>
        <translation>&amp;Содержание со страниц…</translation>
    </message>
    <message>
        <source>&amp;Insert Outline From File…</source>
        <translation>Вст&amp;авить оглавление из файла…</translation>
    </message>
    <message>
        <source>E&amp;xport Outline…</source>
        <translation>&amp;Экспорт оглавления…</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Справка</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;О программе</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Правка</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Вид</translation>
    </message>
    <message>
        <source>&amp;Outline</source>
        <translation>О&amp;главление</translation>
    </message>
    <message>
        <source>The help file %1 could not be opened.</source>
        <translation>Не удалось открыть файл справки %1.</translation>
    </message>
    <message>
        <source>djvused is still working on %1.</source>
        <translation>djvused всё ещё обрабатывает %1.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>the page numbers printed on %1 of %2 pages with text put printed page 1 on page %3</source>
        <translation>номера, напечатанные на %1 из %2 страниц с текстом, помещают печатную страницу 1 на страницу %3</translation>
    </message>
    <message>
        <source>, and page i on page %1</source>
        <translation>, а страницу i — на страницу %1</translation>
    </message>
    <message>
        <source>no printed page numbers were found on the pages around the contents</source>
        <translation>на страницах рядом с оглавлением не найдено печатных номеров страниц</translation>
    </message>
    <message>
        <source>the page numbers printed on the pages around the contents do not agree on one offset</source>
        <translation>номера, напечатанные на страницах рядом с оглавлением, не сходятся в одном сдвиге</translation>
    </message>
    <message>
        <source>pages are given as numbers, such as 5-7 or 5,7</source>
        <translation>страницы задаются числами, например 5-7 или 5,7</translation>
    </message>
    <message>
        <source>a range needs a last page, such as 5-7</source>
        <translation>у диапазона должна быть последняя страница, например 5-7</translation>
    </message>
    <message>
        <source>pages are counted from 1</source>
        <translation>страницы нумеруются с 1</translation>
    </message>
    <message>
        <source>the range %1-%2 runs backwards</source>
        <translation>диапазон %1-%2 идёт в обратную сторону</translation>
    </message>
    <message>
        <source>page %1: the document has 1 page</source>
        <translation>страница %1: в документе 1 страница</translation>
    </message>
    <message numerus="yes">
        <source>page %1: the document has %n pages</source>
        <translation>
            <numerusform>страница %1: в документе %n страница</numerusform>
            <numerusform>страница %1: в документе %n страницы</numerusform>
            <numerusform>страница %1: в документе %n страниц</numerusform>
        </translation>
    </message>
    <message>
        <source>no page is named</source>
        <translation>страница не указана</translation>
    </message>
    <message>
        <source>page 0: pages are counted from 1</source>
        <translation>страница 0: страницы нумеруются с 1</translation>
    </message>
    <message>
        <source>no page %1 in this document</source>
        <translation>в этом документе нет страницы %1</translation>
    </message>
    <message>
        <source>→ no destination</source>
        <translation>→ без назначения</translation>
    </message>
    <message>
        <source>→ page %1 of %2 · %3</source>
        <translation>→ страница %1 из %2 · %3</translation>
    </message>
    <message>
        <source>→ outside the document: %1</source>
        <translation>→ вне документа: %1</translation>
    </message>
    <message>
        <source>→ viewer arguments: %1</source>
        <translation>→ параметры просмотрщика: %1</translation>
    </message>
    <message>
        <source>→ %1 (not checked: the document&apos;s pages are not known)</source>
        <translation>→ %1 (не проверено: страницы документа неизвестны)</translation>
    </message>
    <message>
        <source>This bookmark has no destination.</source>
        <translation>У этой закладки нет назначения.</translation>
    </message>
    <message>
        <source>This bookmark leads outside the document: %1</source>
        <translation>Эта закладка ведёт за пределы документа: %1</translation>
    </message>
    <message>
        <source>This bookmark gives the viewer arguments: %1</source>
        <translation>Эта закладка передаёт просмотрщику параметры: %1</translation>
    </message>
    <message>
        <source>This bookmark leads to no page: %1.</source>
        <translation>Эта закладка не ведёт ни на одну страницу: %1.</translation>
    </message>
    <message>
        <source>The document&apos;s pages are not known: %1</source>
        <translation>Страницы документа неизвестны: %1</translation>
    </message>
    <message>
        <source>no destination</source>
        <translation>без назначения</translation>
    </message>
    <message>
        <source>page %1</source>
        <translation>страница %1</translation>
    </message>
    <message>
        <source>malformed: %1</source>
        <translation>неверная запись: %1</translation>
    </message>
    <message>
        <source>was %1, now %2 (an edit above changed what this line takes over)</source>
        <translation>было: %1, стало: %2 (правка выше изменила то, что наследует эта строка)</translation>
    </message>
    <message>
        <source>djvused was stopped</source>
        <translation>djvused остановлен</translation>
    </message>
    <message>
        <source>the text of page %1 is not understood: %2</source>
        <translation>текст страницы %1 не удалось разобрать: %2</translation>
    </message>
    <message>
        <source>page %1 has no text layer</source>
        <translation>у страницы %1 нет текстового слоя</translation>
    </message>
    <message>
        <source>pages %1 have no text layer</source>
        <translation>у страниц %1 нет текстового слоя</translation>
    </message>
    <message>
        <source>no line of page %1 reads as a title with a page number</source>
        <translation>ни одна строка страницы %1 не читается как заголовок с номером страницы</translation>
    </message>
    <message>
        <source>no line of pages %1 reads as a title with a page number</source>
        <translation>ни одна строка страниц %1 не читается как заголовок с номером страницы</translation>
    </message>
    <message>
        <source>the offset given: printed page 1 is page %1</source>
        <translation>заданный сдвиг: печатная страница 1 — это страница %1</translation>
    </message>
    <message>
        <source>the page titles hold the printed page numbers</source>
        <translation>названия страниц содержат печатные номера</translation>
    </message>
    <message>
        <source>the printed page numbers cannot be turned into pages: %1. Give the offset: the document&apos;s page number minus the printed one</source>
        <translation>печатные номера нельзя перевести в страницы: %1. Укажите сдвиг: номер страницы в документе минус напечатанный</translation>
    </message>
    <message numerus="yes">
        <source>%1 and %n more</source>
        <translation>
            <numerusform>%1 и ещё %n</numerusform>
            <numerusform>%1 и ещё %n</numerusform>
            <numerusform>%1 и ещё %n</numerusform>
        </translation>
    </message>
    <message>
        <source> · also line %1 (F8 goes to each)</source>
        <translation> · также строка %1 (F8 переходит к каждой)</translation>
    </message>
    <message>
        <source> · also lines %1 (F8 goes to each)</source>
        <translation> · также строки %1 (F8 переходит к каждой)</translation>
    </message>
    <message>
        <source>Non-Unicode</source>
        <translation>Не Юникод</translation>
    </message>
    <message>
        <source>Non-Unicode text</source>
        <translation>Текст не в Юникоде</translation>
    </message>
    <message>
        <source>Saved %1: %2</source>
        <translation>Сохранено в %1: %2</translation>
    </message>
    <message>
        <source>no outline</source>
        <translation>без оглавления</translation>
    </message>
    <message>
        <source>1 bookmark</source>
        <translation>1 закладка</translation>
    </message>
    <message numerus="yes">
        <source>%n bookmarks</source>
        <translation>
            <numerusform>%n закладка</numerusform>
            <numerusform>%n закладки</numerusform>
            <numerusform>%n закладок</numerusform>
        </translation>
    </message>
    <message>
        <source>Open a document first: its printed contents are read from its pages.</source>
        <translation>Сначала откройте документ: печатное оглавление читается с его страниц.</translation>
    </message>
    <message>
        <source>The pages of %1 are not known: %2</source>
        <translation>Страницы %1 неизвестны: %2</translation>
    </message>
    <message>
        <source>the offset is a whole number, such as 14 or -2</source>
        <translation>сдвиг — целое число, например 14 или -2</translation>
    </message>
    <message>
        <source>
line %1: %2</source>
        <translation>
строка %1: %2</translation>
    </message>
    <message numerus="yes">
        <source>
and %n more</source>
        <translation>
            <numerusform>
и ещё %n</numerusform>
            <numerusform>
и ещё %n</numerusform>
            <numerusform>
и ещё %n</numerusform>
        </translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>Не удалось прочитать %1: %2</translation>
    </message>
    <message>
        <source>%1 holds outline text with a malformed line: %2. Nothing was put in.</source>
        <translation>В %1 текст оглавления с неверной строкой: %2. Ничего не вставлено.</translation>
    </message>
    <message>
        <source>outline text</source>
        <translation>текст оглавления</translation>
    </message>
    <message>
        <source>%1 holds no outline entries read as %2.</source>
        <translation>В %1 нет пунктов оглавления в формате %2.</translation>
    </message>
    <message>
        <source>%1 from %2 (%3)</source>
        <translation>%1 из %2 (%3)</translation>
    </message>
    <message>
        <source>, code page 1251</source>
        <translation>, кодировка 1251</translation>
    </message>
    <message>
        <source>Some lines of %1 could not be taken as they stood:</source>
        <translation>Некоторые строки %1 не удалось взять как есть:</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Не удалось записать %1: %2</translation>
    </message>
    <message>
        <source>1 entry exported to %1 (%2)</source>
        <translation>1 пункт экспортирован в %1 (%2)</translation>
    </message>
    <message numerus="yes">
        <source>%n entries exported to %1 (%2)</source>
        <translation>
            <numerusform>%n пункт экспортирован в %1 (%2)</numerusform>
            <numerusform>%n пункта экспортировано в %1 (%2)</numerusform>
            <numerusform>%n пунктов экспортировано в %1 (%2)</numerusform>
        </translation>
    </message>
    <message>
        <source>The %1 format cannot hold everything the outline says; written as near as it can be:</source>
        <translation>Формат %1 не может вместить всё, что есть в оглавлении; записано как можно ближе:</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Без имени</translation>
    </message>
    <message>
        <source>Cannot save %1</source>
        <translation>Не удалось сохранить %1</translation>
    </message>
    <message>
        <source>Cannot open %1</source>
        <translation>Не удалось открыть %1</translation>
    </message>
    <message>
        <source>: djvused was not found.

quirandelle needs djvused from DjVuLibre (the Debian package djvulibre-bin) on the search path.</source>
        <translation>: djvused не найден.

quirandelle нужен djvused из DjVuLibre (пакет Debian djvulibre-bin) в пути поиска.</translation>
    </message>
    <message>
        <source>. djvused reported:</source>
        <translation>. djvused сообщил:</translation>
    </message>
    <message>
        <source>: the exchange file could not be used.</source>
        <translation>: не удалось воспользоваться файлом обмена.</translation>
    </message>
    <message>
        <source>The save of %1 was cancelled; djvused was stopped.</source>
        <translation>Сохранение %1 отменено; djvused остановлен.</translation>
    </message>
    <message>
        <source>The open of %1 was cancelled; djvused was stopped.</source>
        <translation>Открытие %1 отменено; djvused остановлен.</translation>
    </message>
    <message>
        <source>The outline was not saved.</source>
        <translation>Оглавление не сохранено.</translation>
    </message>
    <message>
        <source>%1 stays open.</source>
        <translation>%1 остаётся открытым.</translation>
    </message>
    <message>
        <source>⚠ line %1: %2</source>
        <translation>⚠ строка %1: %2</translation>
    </message>
    <message>
        <source>the first line cannot be indented</source>
        <translation>первая строка не может иметь отступ</translation>
    </message>
    <message>
        <source>this line is indented more than one level deeper than the line before</source>
        <translation>у этой строки отступ более чем на уровень глубже, чем у предыдущей</translation>
    </message>
    <message>
        <source>the entries cannot go in here: the lines below count their pages with an operator part that uses * or /, which the entries would change. Put the caret above that line, or below the lines that use it</source>
        <translation>пункты нельзя вставить сюда: строки ниже считают страницы с операцией * или /, которую пункты изменили бы. Поставьте курсор выше этой строки или ниже строк, которые её используют</translation>
    </message>
    <message>
        <source>the file holds no entries</source>
        <translation>в файле нет пунктов</translation>
    </message>
    <message>
        <source>the entries cannot go in here: the line below counts its page with an operator part that the entries would change. Put the caret above that line, or below the lines that use it</source>
        <translation>пункты нельзя вставить сюда: строка ниже считает страницу с операцией, которую пункты изменили бы. Поставьте курсор выше этой строки или ниже строк, которые её используют</translation>
    </message>
    <message>
        <source>1 entry put in</source>
        <translation>Вставлен 1 пункт</translation>
    </message>
    <message numerus="yes">
        <source>%n entries put in</source>
        <translation>
            <numerusform>Вставлен %n пункт</numerusform>
            <numerusform>Вставлено %n пункта</numerusform>
            <numerusform>Вставлено %n пунктов</numerusform>
        </translation>
    </message>
    <message>
        <source>; 1 page the text had lost found by the headings in the body</source>
        <translation>; 1 страница, потерянная в тексте, найдена по заголовкам в книге</translation>
    </message>
    <message numerus="yes">
        <source>; %n pages the text had lost found by the headings in the body</source>
        <translation>
            <numerusform>; %n страница, потерянная в тексте, найдена по заголовкам в книге</numerusform>
            <numerusform>; %n страницы, потерянные в тексте, найдены по заголовкам в книге</numerusform>
            <numerusform>; %n страниц, потерянных в тексте, найдено по заголовкам в книге</numerusform>
        </translation>
    </message>
    <message>
        <source>; without a destination, as no page is printed so: </source>
        <translation>; без назначения, так как такой печатной страницы нет: </translation>
    </message>
    <message>
        <source>djvused listed the pages in a form this program does not know</source>
        <translation>djvused перечислил страницы в виде, незнакомом программе</translation>
    </message>
    <message>
        <source>a page name holds &quot; T=&quot;, and the names could not be read otherwise: %1</source>
        <translation>имя страницы содержит &quot; T=&quot;, и имена не удалось прочитать иначе: %1</translation>
    </message>
    <message>
        <source>DjVuLibre counts another number of pages</source>
        <translation>DjVuLibre насчитывает другое число страниц</translation>
    </message>
    <message>
        <source>This entry is the first at its level: it cannot move up.</source>
        <translation>Этот пункт первый на своём уровне: его нельзя переместить вверх.</translation>
    </message>
    <message>
        <source>This entry is the last at its level: it cannot move down.</source>
        <translation>Этот пункт последний на своём уровне: его нельзя переместить вниз.</translation>
    </message>
    <message>
        <source>The first line cannot be indented.</source>
        <translation>Первая строка не может иметь отступ.</translation>
    </message>
    <message>
        <source>This entry is already one level deeper than the line above.</source>
        <translation>Этот пункт уже на уровень глубже строки выше.</translation>
    </message>
    <message>
        <source>This entry is already at the top level.</source>
        <translation>Этот пункт уже на верхнем уровне.</translation>
    </message>
    <message>
        <source>page %1 is printed in roman numerals: the entry is read without a page</source>
        <translation>страница %1 напечатана римскими цифрами: пункт прочитан без страницы</translation>
    </message>
    <message>
        <source>blanks around the title would be read as indentation or leaders: left out</source>
        <translation>пробелы вокруг заголовка читались бы как отступ или отточие: опущены</translation>
    </message>
    <message>
        <source>the dots at the end of the title would be read as leaders</source>
        <translation>точки в конце заголовка читались бы как отточие</translation>
    </message>
    <message>
        <source>without a page, the number at the end of the title would be read as its page</source>
        <translation>без страницы число в конце заголовка читалось бы как его страница</translation>
    </message>
    <message>
        <source>not a line of level, quoted title and page: passed over</source>
        <translation>строка не из уровня, заголовка в кавычках и страницы: пропущена</translation>
    </message>
    <message>
        <source>the page is no number: the bookmark is read without one</source>
        <translation>страница — не число: закладка прочитана без неё</translation>
    </message>
    <message>
        <source>the format cannot hold a line break inside a title: written as a space</source>
        <translation>формат не допускает перевода строки в заголовке: записан пробел</translation>
    </message>
    <message>
        <source>written without a page</source>
        <translation>записано без страницы</translation>
    </message>
    <message>
        <source>written with page 0</source>
        <translation>записано со страницей 0</translation>
    </message>
    <message>
        <source>the entry leads into &apos;%1&apos;, which the format cannot hold: %2</source>
        <translation>пункт ведёт в «%1», чего формат не допускает: %2</translation>
    </message>
    <message>
        <source>the entry has no page, which the format cannot hold: %1</source>
        <translation>у пункта нет страницы, чего формат не допускает: %1</translation>
    </message>
    <message>
        <source>page 0 is no page: the link is read as a file part</source>
        <translation>страница 0 — не страница: ссылка прочитана как файловая часть</translation>
    </message>
    <message>
        <source>the entry is more than one level deeper than the one above it: raised</source>
        <translation>пункт глубже предыдущего более чем на уровень: поднят</translation>
    </message>
    <message>
        <source>not a line of level, page and title: passed over</source>
        <translation>строка не из уровня, страницы и заголовка: пропущена</translation>
    </message>
    <message>
        <source>the level is below the first line&apos;s: taken as the first line&apos;s</source>
        <translation>уровень ниже, чем у первой строки: взят уровень первой строки</translation>
    </message>
    <message>
        <source>the bookmark has no BookmarkLevel: taken as level 1</source>
        <translation>у закладки нет BookmarkLevel: взят уровень 1</translation>
    </message>
    <message>
        <source>the level is no number from 1 up: taken as level 1</source>
        <translation>уровень — не число от 1: взят уровень 1</translation>
    </message>
    <message>
        <source>not a line of quoted title and page: passed over</source>
        <translation>строка не из заголовка в кавычках и страницы: пропущена</translation>
    </message>
    <message>
        <source>the indentation is not a multiple of four spaces: taken as the level above</source>
        <translation>отступ не кратен четырём пробелам: взят уровень выше</translation>
    </message>
    <message>
        <source>a number is expected here</source>
        <translation>здесь ожидается число</translation>
    </message>
    <message>
        <source>the number is too large</source>
        <translation>число слишком велико</translation>
    </message>
    <message>
        <source>a file field (■-) must come before the page</source>
        <translation>поле файла (■-) должно стоять перед страницей</translation>
    </message>
    <message>
        <source>the page must be a number or a short expression</source>
        <translation>страница должна быть числом или коротким выражением</translation>
    </message>
    <message>
        <source>division by zero in the page</source>
        <translation>деление на ноль в странице</translation>
    </message>
    <message>
        <source>the page is out of range</source>
        <translation>страница вне допустимого диапазона</translation>
    </message>
    <message>
        <source>the page must be 1 or more</source>
        <translation>страница должна быть не меньше 1</translation>
    </message>
    <message>
        <source>the title is longer than the 65,535 bytes an outline can store</source>
        <translation>заголовок длиннее 65 535 байт, которые может хранить оглавление</translation>
    </message>
    <message>
        <source>the destination is longer than the 16,777,215 bytes an outline can store</source>
        <translation>назначение длиннее 16 777 215 байт, которые может хранить оглавление</translation>
    </message>
    <message>
        <source>an outline can store at most 65,535 bookmarks</source>
        <translation>оглавление может хранить не более 65 535 закладок</translation>
    </message>
    <message>
        <source>line %1, column %2: %3</source>
        <translation>строка %1, столбец %2: %3</translation>
    </message>
    <message>
        <source>DjVuLibre could not start</source>
        <translation>DjVuLibre не удалось запустить</translation>
    </message>
    <message>
        <source>the document cannot be opened</source>
        <translation>документ нельзя открыть</translation>
    </message>
    <message>
        <source>the document cannot be read</source>
        <translation>документ нельзя прочитать</translation>
    </message>
    <message>
        <source>the document has no page %1</source>
        <translation>в документе нет страницы %1</translation>
    </message>
    <message>
        <source>page %1 cannot be read</source>
        <translation>страницу %1 нельзя прочитать</translation>
    </message>
    <message>
        <source>page %1 cannot be decoded</source>
        <translation>страницу %1 нельзя декодировать</translation>
    </message>
    <message>
        <source>djvused was stopped by a signal</source>
        <translation>djvused остановлен сигналом</translation>
    </message>
    <message>
        <source>djvused ended with status %1</source>
        <translation>djvused завершился с кодом %1</translation>
    </message>
    <message>
        <source>cannot read %1</source>
        <translation>не удалось прочитать %1</translation>
    </message>
    <message>
        <source>cannot write %1</source>
        <translation>не удалось записать %1</translation>
    </message>
    <message>
        <source>djvused printed an outline that ends too soon</source>
        <translation>djvused вывел оглавление, которое обрывается</translation>
    </message>
    <message>
        <source>djvused printed the pages&apos; text in a form not understood</source>
        <translation>djvused вывел текст страниц в непонятном виде</translation>
    </message>
    <message>
        <source>the document&apos;s directory cannot be read</source>
        <translation>каталог документа нельзя прочитать</translation>
    </message>
    <message>
        <source>cannot make a private directory for the exchange file: </source>
        <translation>не удалось создать личную папку для файла обмена: </translation>
    </message>
    <message>
        <source>%1 was not found on the search path (PATH)</source>
        <translation>%1 не найден в пути поиска (PATH)</translation>
    </message>
    <message>
        <source>cannot create a pipe</source>
        <translation>не удалось создать канал</translation>
    </message>
    <message>
        <source>cannot start %1</source>
        <translation>не удалось запустить %1</translation>
    </message>
    <message>
        <source>: there is no room left on the disk</source>
        <translation>: на диске не осталось места</translation>
    </message>
    <message>
        <source>The document was left as it was.</source>
        <translation>Документ оставлен как был.</translation>
    </message>
    <message>
        <source>The document&apos;s files changed while the outline was stored; check the document.</source>
        <translation>Файлы документа изменились во время записи оглавления; проверьте документ.</translation>
    </message>
    <message>
        <source>cannot make a copy of %1 beside it</source>
        <translation>не удалось сделать копию %1 рядом с ним</translation>
    </message>
    <message>
        <source>cannot replace %1</source>
        <translation>не удалось заменить %1</translation>
    </message>
    <message>
        <source>cannot write %1 in place</source>
        <translation>не удалось записать %1 на месте</translation>
    </message>
    <message>
        <source>the stored copy could not be read back with all its pages</source>
        <translation>записанную копию не удалось прочитать обратно со всеми страницами</translation>
    </message>
    <message>
        <source>cannot read the files of %1: %2</source>
        <translation>не удалось прочитать файлы %1: %2</translation>
    </message>
    <message>
        <source>cannot store the outline of %1 safely: its file &quot;%2&quot; lies outside its folder. The document was left as it was.</source>
        <translation>нельзя безопасно записать оглавление %1: его файл «%2» лежит вне его папки. Документ оставлен как был.</translation>
    </message>
    <message>
        <source>cannot make a folder for the copies of %1&apos;s files beside it (%2); nothing was stored</source>
        <translation>не удалось создать рядом папку для копий файлов %1 (%2); ничего не записано</translation>
    </message>
    <message>
        <source>cannot copy %1</source>
        <translation>не удалось скопировать %1</translation>
    </message>
    <message>
        <source>The outline was not stored.</source>
        <translation>Оглавление не записано.</translation>
    </message>
    <message>
        <source>cannot open %1</source>
        <translation>не удалось открыть %1</translation>
    </message>
    <message>
        <source>There is no room left on the disk for the stored copy.</source>
        <translation>На диске не осталось места для записываемой копии.</translation>
    </message>
    <message>
        <source>%1 was being written in place, as its folder takes no new file, and may be damaged. The document as it should be, with the outline, is kept in %2.</source>
        <translation>%1 записывался на месте, так как в его папке нельзя создать новый файл, и может быть повреждён. Документ в должном виде, с оглавлением, сохранён в %2.</translation>
    </message>
    <message>
        <source>its folder takes no new file, so the document was written in place</source>
        <translation>в его папке нельзя создать новый файл, поэтому документ записан на месте</translation>
    </message>
    <message>
        <source>cannot read standard input</source>
        <translation>не удалось прочитать стандартный ввод</translation>
    </message>
    <message>
        <source>cannot open &apos;%1&apos;: %2</source>
        <translation>не удалось открыть «%1»: %2</translation>
    </message>
    <message>
        <source>cannot read &apos;%1&apos;</source>
        <translation>не удалось прочитать «%1»</translation>
    </message>
    <message>
        <source>djvused was not found; DjVuLibre&apos;s djvused (package djvulibre-bin) is needed</source>
        <translation>djvused не найден; нужен djvused из DjVuLibre (пакет djvulibre-bin)</translation>
    </message>
    <message>
        <source>cannot list the pages: </source>
        <translation>не удалось перечислить страницы: </translation>
    </message>
    <message>
        <source>1 entry; pages: %1</source>
        <translation>1 пункт; страницы: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n entries; pages: %1</source>
        <translation>
            <numerusform>%n пункт; страницы: %1</numerusform>
            <numerusform>%n пункта; страницы: %1</numerusform>
            <numerusform>%n пунктов; страницы: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>1 entry without a printed page number placed by the heading in the body</source>
        <translation>1 пункт без печатного номера страницы размещён по заголовку в книге</translation>
    </message>
    <message numerus="yes">
        <source>%n entries without a printed page number placed by the heading in the body</source>
        <translation>
            <numerusform>%n пункт без печатного номера страницы размещён по заголовку в книге</numerusform>
            <numerusform>%n пункта без печатного номера страницы размещены по заголовкам в книге</numerusform>
            <numerusform>%n пунктов без печатного номера страницы размещены по заголовкам в книге</numerusform>
        </translation>
    </message>
    <message>
        <source>printed page %1 is no page of the document; written without a destination</source>
        <translation>печатная страница %1 — не страница документа; записано без назначения</translation>
    </message>
    <message>
        <source>unknown format &apos;%1&apos;; one of:</source>
        <translation>неизвестный формат «%1»; допустимые:</translation>
    </message>
    <message>
        <source>this is not a text file: it holds NUL bytes (binary data, or UTF-16 without a byte-order mark)</source>
        <translation>это не текстовый файл: в нём есть нулевые байты (двоичные данные или UTF-16 без метки порядка байтов)</translation>
    </message>
    <message>
        <source>%1 at byte %2</source>
        <translation>%1 в байте %2</translation>
    </message>
    <message>
        <source>a coordinate out of range</source>
        <translation>координата вне диапазона</translation>
    </message>
    <message>
        <source>a number is expected</source>
        <translation>ожидается число</translation>
    </message>
    <message>
        <source>a string is not closed</source>
        <translation>строка не закрыта</translation>
    </message>
    <message>
        <source>zones are nested too deeply</source>
        <translation>зоны вложены слишком глубоко</translation>
    </message>
    <message>
        <source>a zone is expected</source>
        <translation>ожидается зона</translation>
    </message>
    <message>
        <source>a zone&apos;s kind is expected</source>
        <translation>ожидается вид зоны</translation>
    </message>
    <message>
        <source>the text ends inside a zone</source>
        <translation>текст обрывается внутри зоны</translation>
    </message>
    <message>
        <source>a zone, a string or &apos;)&apos; is expected</source>
        <translation>ожидается зона, строка или &apos;)&apos;</translation>
    </message>
    <message>
        <source>something follows the page</source>
        <translation>после страницы что-то есть</translation>
    </message>
    <message>
        <source> · ⚠ viewers differ: %1</source>
        <translation> · ⚠ программы просмотра расходятся: %1</translation>
    </message>
    <message>
        <source>no page</source>
        <translation>нет страницы</translation>
    </message>
    <message numerus="yes">
        <source>%n bookmarks open different pages in different DjVu viewers.</source>
        <translation>
            <numerusform>%n закладка открывается на разных страницах в разных программах просмотра DjVu.</numerusform>
            <numerusform>%n закладки открываются на разных страницах в разных программах просмотра DjVu.</numerusform>
            <numerusform>%n закладок открываются на разных страницах в разных программах просмотра DjVu.</numerusform>
        </translation>
    </message>
    <message>
        <source>Make Portable rewrites their destinations so that every viewer opens the page this program shows for them; Keep As Is stores them as they are.</source>
        <translation>«Сделать переносимыми» переписывает их назначения так, чтобы каждая программа просмотра открывала страницу, которую для них показывает эта программа; «Оставить как есть» записывает их как есть.</translation>
    </message>
    <message>
        <source>Make Portable</source>
        <translation>Сделать переносимыми</translation>
    </message>
    <message>
        <source>Keep As Is</source>
        <translation>Оставить как есть</translation>
    </message>
    <message>
        <source>the offset is off by %1 from line %2 to line %3</source>
        <translation>сдвиг неверен на %1 со строки %2 по строку %3</translation>
    </message>
    <message>
        <source>1 bookmark leads to a page without text; not checked</source>
        <translation>1 закладка ведёт на страницу без текста; не проверено</translation>
    </message>
    <message numerus="yes">
        <source>%n bookmarks lead to pages without text; not checked</source>
        <translation>
            <numerusform>%n закладка ведёт на страницы без текста; не проверено</numerusform>
            <numerusform>%n закладки ведут на страницы без текста; не проверено</numerusform>
            <numerusform>%n закладок ведут на страницы без текста; не проверено</numerusform>
        </translation>
    </message>
    <message>
        <source>Check Against Pages</source>
        <translation>Проверка по страницам</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Страница</translation>
    </message>
    <message>
        <source>Found on</source>
        <translation>Найдено на</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Ряд</translation>
    </message>
    <message>
        <source>lines %1-%2 off by %3</source>
        <translation>строки %1-%2 сдвинуты на %3</translation>
    </message>
    <message>
        <source>not found</source>
        <translation>не найдено</translation>
    </message>
    <message>
        <source>Fix</source>
        <translation>Исправить</translation>
    </message>
    <message>
        <source>&amp;Check Against Pages…</source>
        <translation>Пр&amp;оверить по страницам…</translation>
    </message>
    <message>
        <source>Bookmarks whose title is not a heading of the page they lead to. Show goes to the line and shows where its title stands; Fix points it at that page; Fix Run moves the whole run by its offset with one operator, the lines around it keeping their pages. Each fix is one undo step.</source>
        <translation>Закладки, чей заголовок не является заголовком страницы, на которую они ведут. «Показать» переходит к строке и показывает, где стоит её заголовок; «Исправить» направляет её на ту страницу; «Исправить ряд» сдвигает весь ряд на его смещение одним оператором, а строки вокруг сохраняют свои страницы. Каждое исправление — один шаг отмены.</translation>
    </message>
    <message>
        <source>Fix Run</source>
        <translation>Исправить ряд</translation>
    </message>
    <message>
        <source> · ✓ title on this page</source>
        <translation> · ✓ заголовок на этой странице</translation>
    </message>
    <message>
        <source>Open a document first: the titles are looked for on its pages.</source>
        <translation>Сначала откройте документ: заголовки ищутся на его страницах.</translation>
    </message>
    <message>
        <source>Cannot read the pages&apos; text of %1: %2</source>
        <translation>Не удалось прочитать текст страниц %1: %2</translation>
    </message>
    <message>
        <source>Fixed: every bookmark that leads to a page with text was found on it</source>
        <translation>Исправлено: каждая закладка, ведущая на страницу с текстом, на ней найдена</translation>
    </message>
    <message>
        <source>Every bookmark that leads to a page with text was found on it</source>
        <translation>Каждая закладка, ведущая на страницу с текстом, на ней найдена</translation>
    </message>
    <message>
        <source>This line cannot be pointed at that page without changing where the lines around it lead; edit its page field.</source>
        <translation>Эту строку нельзя направить на ту страницу, не изменив, куда ведут строки вокруг; исправьте её поле страницы.</translation>
    </message>
    <message>
        <source>%1 of %2 links confirmed by the headings on their pages</source>
        <translation>%1 из %2 ссылок подтверждены заголовками на их страницах</translation>
    </message>
    <message>
        <source>; 1 misread page number put right by its heading</source>
        <translation>; 1 неверно прочитанный номер страницы исправлен по заголовку</translation>
    </message>
    <message numerus="yes">
        <source>; %n misread page numbers put right by their headings</source>
        <translation>
            <numerusform>; %n неверно прочитанный номер страницы исправлен по заголовку</numerusform>
            <numerusform>; %n неверно прочитанных номера страниц исправлены по заголовкам</numerusform>
            <numerusform>; %n неверно прочитанных номеров страниц исправлены по заголовкам</numerusform>
        </translation>
    </message>
    <message>
        <source>; 1 title spaced as its heading prints it</source>
        <translation>; в 1 заголовке расставлены пробелы, как в тексте книги</translation>
    </message>
    <message numerus="yes">
        <source>; %n titles spaced as their headings print them</source>
        <translation>
            <numerusform>; в %n заголовке расставлены пробелы, как в тексте книги</numerusform>
            <numerusform>; в %n заголовках расставлены пробелы, как в тексте книги</numerusform>
            <numerusform>; в %n заголовках расставлены пробелы, как в тексте книги</numerusform>
        </translation>
    </message>
    <message>
        <source>Page %1 reads as a table of contents: check it in the picture.</source>
        <translation>Страница %1 похожа на оглавление: проверьте её на картинке.</translation>
    </message>
    <message>
        <source>Pages %1 read as a table of contents: check them in the pictures.</source>
        <translation>Страницы %1 похожи на оглавление: проверьте их на картинках.</translation>
    </message>
    <message>
        <source>the contents found on pages %1</source>
        <translation>оглавление найдено на страницах %1</translation>
    </message>
    <message>
        <source>no page near the start or the end of the document reads as a table of contents; name its pages</source>
        <translation>ни одна страница в начале или в конце документа не похожа на оглавление; укажите его страницы</translation>
    </message>
    <message>
        <source>%1 read by OCR (%2)</source>
        <translation>%1 прочитаны распознаванием (%2)</translation>
    </message>
    <message>
        <source>pages %1 have no text layer, and %2</source>
        <translation>у страниц %1 нет текстового слоя, а %2</translation>
    </message>
    <message>
        <source>OCR in %1 needs Tesseract&apos;s language data: install%2</source>
        <translation>для распознавания на %1 нужны языковые данные Tesseract: установите%2</translation>
    </message>
    <message>
        <source>Tesseract could not read the page</source>
        <translation>Tesseract не смог прочитать страницу</translation>
    </message>
    <message>
        <source> (read by OCR: they have no text layer)</source>
        <translation> (прочитаны распознаванием: у них нет текстового слоя)</translation>
    </message>
    <message>
        <source>, and OCR read no text on them</source>
        <translation>, а распознавание не нашло на них текста</translation>
    </message>
    <message>
        <source>page %1 has no text layer, and %2</source>
        <translation>у страницы %1 нет текстового слоя, а %2</translation>
    </message>
    <message>
        <source>the pages that look like contents have no text layer, and %1</source>
        <translation>у страниц, похожих на оглавление, нет текстового слоя, а %1</translation>
    </message>
    <message>
        <source>The pages that hold the printed table of contents are read from the document&apos;s hidden text, or by OCR where they have none, and put in at the caret. Choose them in the list or type them, such as 5-7 or 5,7.</source>
        <translation>Страницы с печатным оглавлением читаются из скрытого текста документа, а где его нет — распознаванием (OCR), и вставляются у курсора. Выберите их в списке или введите, например 5-7 или 5,7.</translation>
    </message>
    <message>
        <source>those of the document&apos;s text</source>
        <translation>языки текста документа</translation>
    </message>
    <message>
        <source>The languages of the pages that have no text, for OCR, such as fra+eng: Tesseract&apos;s names, joined by +</source>
        <translation>Языки страниц без текста для распознавания, например rus+eng: имена Tesseract через +</translation>
    </message>
    <message>
        <source>OCR &amp;languages:</source>
        <translation>&amp;Языки OCR:</translation>
    </message>
    <message>
        <source>Reading page %1 by OCR</source>
        <translation>Распознаётся страница %1</translation>
    </message>
    <message>
        <source>Looking for the contents on page %1</source>
        <translation>Поиск оглавления на странице %1</translation>
    </message>
    <message>
        <source>Reading the page number of page %1 by OCR</source>
        <translation>Распознаётся номер страницы %1</translation>
    </message>
    <message>
        <source>Read the pages by OCR even where they have &amp;text</source>
        <translation>Распознавать страницы, даже если у них есть &amp;текст</translation>
    </message>
    <message>
        <source>One line has no title: it would be stored as a bookmark that viewers show empty.</source>
        <translation>У одной строки нет заголовка: она будет сохранена как пустая закладка.</translation>
    </message>
    <message numerus="yes">
        <source>%n lines have no title: they would be stored as bookmarks that viewers show empty.</source>
        <translation>
            <numerusform>У %n строки нет заголовка: она будет сохранена как пустая закладка.</numerusform>
            <numerusform>У %n строк нет заголовка: они будут сохранены как пустые закладки.</numerusform>
            <numerusform>У %n строк нет заголовка: они будут сохранены как пустые закладки.</numerusform>
        </translation>
    </message>
    <message>
        <source>page %1: no destination opens it in every viewer; written as its page name, which viewers that count pages only do not open</source>
        <translation>страница %1: ни одна ссылка не открывает её во всех программах просмотра; записано имя страницы, которое не открывают программы, считающие только номера страниц</translation>
    </message>
    <message>
        <source>These lines cannot be given their pages back: point each at its page</source>
        <translation>Этим строкам нельзя вернуть их страницы: укажите каждой её страницу</translation>
    </message>
    <message>
        <source>no title</source>
        <translation>нет заголовка</translation>
    </message>
    <message>
        <source>an empty line: it is stored as a bookmark without a title</source>
        <translation>пустая строка: она сохраняется как закладка без заголовка</translation>
    </message>
    <message>
        <source>⚠ no title: Save stores this line as a bookmark that viewers show empty</source>
        <translation>⚠ нет заголовка: при сохранении эта строка станет пустой закладкой</translation>
    </message>
    <message>
        <source> · %1 taken over from line %2</source>
        <translation> · %1 взято из строки %2</translation>
    </message>
    <message>
        <source> · file part %1 taken over from line %2</source>
        <translation> · файловая часть %1 взята из строки %2</translation>
    </message>
    <message>
        <source>%1 (page %2)</source>
        <translation>%1 (страница %2)</translation>
    </message>
    <message>
        <source> · ⚠ drafted from the contents: its title is no heading of this page</source>
        <translation> · ⚠ взято из оглавления: на этой странице нет такого заголовка</translation>
    </message>
    <message>
        <source>; not on their pages as headings (F8 goes to each): </source>
        <translation>; не найдены заголовками на своих страницах (F8 переходит к каждой): </translation>
    </message>
    <message>
        <source>Nothing was checked: no bookmark leads to a page with text</source>
        <translation>Ничего не проверено: ни одна закладка не ведёт на страницу с текстом</translation>
    </message>
    <message>
        <source>; 1 leads to a page without text and was not checked</source>
        <translation>; 1 ведёт на страницу без текста и не проверена</translation>
    </message>
    <message numerus="yes">
        <source>; %n lead to pages without text and were not checked</source>
        <translation>
            <numerusform>; %n ведёт на страницы без текста и не проверена</numerusform>
            <numerusform>; %n ведут на страницы без текста и не проверены</numerusform>
            <numerusform>; %n ведут на страницы без текста и не проверены</numerusform>
        </translation>
    </message>
    <message>
        <source>One bookmark opens different pages in different viewers, and no rewrite of its line can change that.</source>
        <translation>Одна закладка открывается на разных страницах в разных программах просмотра, и никакая правка её строки этого не изменит.</translation>
    </message>
    <message numerus="yes">
        <source>%n bookmarks open different pages in different viewers, and no rewrite of their lines can change that.</source>
        <translation>
            <numerusform>%n закладка открывается на разных страницах в разных программах просмотра, и никакая правка её строки этого не изменит.</numerusform>
            <numerusform>%n закладки открываются на разных страницах в разных программах просмотра, и никакая правка их строк этого не изменит.</numerusform>
            <numerusform>%n закладок открываются на разных страницах в разных программах просмотра, и никакая правка их строк этого не изменит.</numerusform>
        </translation>
    </message>
    <message>
        <source>nothing was stored; --anyway stores these lines as they are</source>
        <translation>ничего не записано; --anyway записывает эти строки как есть</translation>
    </message>
    <message>
        <source>line %1: its title is no heading of its page</source>
        <translation>строка %1: её заголовка нет среди заголовков её страницы</translation>
    </message>
    <message>
        <source>line %1: %2: %3</source>
        <translation>строка %1: %2: %3</translation>
    </message>
    <message>
        <source>%1 is on a file system mounted read-only, so the outline cannot be stored in it. Copy it to a writable folder to store outlines in it.</source>
        <translation>%1 находится в файловой системе, смонтированной только для чтения, поэтому оглавление нельзя в нём сохранить. Скопируйте его в папку, доступную для записи, чтобы сохранять в нём оглавления.</translation>
    </message>
    <message>
        <source>%1 is marked immutable (lsattr shows it), so no one may change it. Remove the mark (chattr -i, as root) to store outlines in it.</source>
        <translation>%1 помечен как неизменяемый (это показывает lsattr), поэтому никто не может его изменить. Снимите пометку (chattr -i, от имени root), чтобы сохранять в нём оглавления.</translation>
    </message>
    <message>
        <source>%1 belongs to %2, and its permissions do not let you write to it, so the outline cannot be stored in it. Store into a copy of your own, or ask %2 to store it.</source>
        <translation>%1 принадлежит пользователю %2, и его права не позволяют вам записывать в него, поэтому оглавление нельзя в нём сохранить. Сохраните в собственную копию или попросите %2 сохранить его.</translation>
    </message>
    <message>
        <source>%1 is read-only: its permissions let no one write to it, so the outline cannot be stored in it. Make it writable (chmod u+w) to store outlines in it.</source>
        <translation>%1 только для чтения: его права никому не позволяют записывать в него, поэтому оглавление нельзя в нём сохранить. Сделайте его доступным для записи (chmod u+w), чтобы сохранять в нём оглавления.</translation>
    </message>
    <message>
        <source>%1 cannot be written: %2.</source>
        <translation>%1 нельзя записать: %2.</translation>
    </message>
    <message>
        <source>viewers differ: %1</source>
        <translation>программы просмотра расходятся: %1</translation>
    </message>
    <message>
        <source>Reload %1 and lose your edits?</source>
        <translation>Перечитать %1 и потерять ваши правки?</translation>
    </message>
    <message>
        <source>The outline it holds now replaces your text. Cancel keeps your text and stores nothing.</source>
        <translation>Оглавление, которое в нём сейчас, заменит ваш текст. «Отмена» сохраняет ваш текст и ничего не записывает.</translation>
    </message>
    <message>
        <source>Discard Edits and Reload</source>
        <translation>Отбросить правки и перечитать</translation>
    </message>
    <message>
        <source>%1 would have to be written in place, as its folder takes no new file, but no copy of it could be kept first in %2; nothing was stored</source>
        <translation>%1 пришлось бы записать на месте, так как его папка не принимает новых файлов, но сначала не удалось сохранить его копию в %2; ничего не сохранено</translation>
    </message>
    <message>
        <source>%1 would have to be written in place, as its folder takes no new file, and grows by %2 bytes, but its disk has only %3 bytes free; nothing was stored</source>
        <translation>%1 пришлось бы записать на месте, так как его папка не принимает новых файлов, и он вырастет на %2 байт, а на его диске свободно только %3 байт; ничего не сохранено</translation>
    </message>
    <message>
        <source>An earlier run was stopped while it wrote %1 in place, as its folder takes no new file; the document may be damaged. The document as it should be, with the outline, is kept in %2.</source>
        <translation>Прежний запуск был остановлен, когда записывал %1 на месте, так как его папка не принимает новых файлов; документ может быть повреждён. Документ в должном виде, с оглавлением, сохранён в %2.</translation>
    </message>
    <message>
        <source>not UTF-8: read as code page 1251</source>
        <translation>не UTF-8: прочитано как кодовая страница 1251</translation>
    </message>
    <message numerus="yes">
        <source> (and %n more lines)</source>
        <translation>
            <numerusform> (и ещё %n строка)</numerusform>
            <numerusform> (и ещё %n строки)</numerusform>
            <numerusform> (и ещё %n строк)</numerusform>
        </translation>
    </message>
    <message>
        <source>%1, line %2: %3. Nothing was put in.</source>
        <translation>%1, строка %2: %3. Ничего не вставлено.</translation>
    </message>
    <message>
        <source>the outline is nested deeper than %1 levels here; nothing was read</source>
        <translation>здесь оглавление вложено глубже %1 уровней; ничего не прочитано</translation>
    </message>
    <message>
        <source>a line feed written as &amp;#10; is read as a line break in the title</source>
        <translation>перевод строки, записанный как &amp;#10;, прочитан как перевод строки в заголовке</translation>
    </message>
    <message>
        <source>a quote in this tag is not closed on its line: the value is read up to the end of the tag</source>
        <translation>кавычка в этом теге не закрыта в своей строке: значение прочитано до конца тега</translation>
    </message>
    <message>
        <source>the link holds line breaks or TABs, which are no part of a link: dropped</source>
        <translation>в ссылке есть переводы строк или табуляции, которые не входят в ссылку: отброшены</translation>
    </message>
    <message>
        <source>a line break at the end of the title is dropped</source>
        <translation>перевод строки в конце заголовка отброшен</translation>
    </message>
    <message>
        <source>OCR did not finish page %1 in %2 seconds: it was left out</source>
        <translation>OCR не закончило страницу %1 за %2 с: она пропущена</translation>
    </message>
    <message>
        <source>OCR did not finish pages %1 in %2 seconds: they were left out</source>
        <translation>OCR не закончило страницы %1 за %2 с: они пропущены</translation>
    </message>
    <message>
        <source>the title holds &quot;&amp;#&quot;, which an ASCII dump of PDFtk&apos;s reads as a character: it may not read back as it is</source>
        <translation>в заголовке есть «&amp;#», который ASCII-выгрузка PDFtk читает как символ: он может прочитаться не таким, как есть</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Сохранить как</translation>
    </message>
    <message>
        <source>&lt;p&gt;Each line is a bookmark: its title, then the field mark ■ and the page, such as &lt;tt&gt;Chapter 1■12&lt;/tt&gt;. TABs at the start of a line put it under the line above. &lt;b&gt;F1&lt;/b&gt; types ■; &lt;b&gt;Tab&lt;/b&gt; goes from field to field.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Каждая строка — закладка: её заголовок, затем знак поля ■ и страница, например &lt;tt&gt;Глава 1■12&lt;/tt&gt;. Табуляции в начале строки помещают её под строку выше. &lt;b&gt;F1&lt;/b&gt; вводит ■; &lt;b&gt;Tab&lt;/b&gt; переходит от поля к полю.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;a href=&quot;help&quot;&gt;Open the help&lt;/a&gt; for the rest.&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;a href=&quot;help&quot;&gt;Откройте справку&lt;/a&gt;, чтобы узнать остальное.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;No outline here yet.&lt;/p&gt;&lt;p&gt;Open a DjVu document with &lt;b&gt;Open&lt;/b&gt; (Ctrl+O), or drop one on this window.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Оглавления здесь пока нет.&lt;/p&gt;&lt;p&gt;Откройте документ DjVu командой &lt;b&gt;Открыть&lt;/b&gt; (Ctrl+O) или перетащите его в это окно.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;Outline › Contents from Pages…&lt;/b&gt; reads the book&apos;s printed table of contents into lines like these.&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;Оглавление › Содержание со страниц…&lt;/b&gt; читает напечатанное в книге оглавление в такие строки.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;%1 has no outline yet.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Outline › Contents from Pages…&lt;/b&gt; reads the book&apos;s printed table of contents into bookmarks; or type them here, one a line.&lt;/p&gt;</source>
        <translation>&lt;p&gt;В %1 пока нет оглавления.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Оглавление › Содержание со страниц…&lt;/b&gt; читает напечатанное в книге оглавление в закладки; или наберите их здесь, по одной в строке.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Save &amp;As…</source>
        <translation>Сохранить &amp;как…</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>В&amp;ыход</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Файл</translation>
    </message>
    <message>
        <source>quirandelle 1.1
https://quirandelle.github.io/</source>
        <translation>quirandelle 1.1
https://quirandelle.github.io/</translation>
    </message>
    <message>
        <source>&amp;Recent Documents</source>
        <translation>&amp;Последние документы</translation>
    </message>
    <message>
        <source>No documents yet</source>
        <translation>Документов пока нет</translation>
    </message>
    <message>
        <source>cannot write into %1</source>
        <translation>нельзя записать в %1</translation>
    </message>
    <message>
        <source>Double-click a page, or press Enter on it, to see it full size</source>
        <translation>Дважды щёлкните страницу или нажмите на ней Enter, чтобы увидеть её целиком</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>OCR is not available: its module could not be loaded (%1)</source>
        <translation>Распознавание недоступно: не удалось загрузить его модуль (%1)</translation>
    </message>
    <message>
        <source>the work was stopped</source>
        <translation>работа остановлена</translation>
    </message>
    <message>
        <source>nothing was stored</source>
        <translation>ничего не сохранено</translation>
    </message>
    <message>
        <source>page titles changed on %1 pages; %2 bookmarks rewritten to open the pages they opened before in every viewer</source>
        <translation>заголовки страниц изменены на %1 страницах; %2 закладок переписано, чтобы в любой программе просмотра они открывали прежние страницы</translation>
    </message>
    <message>
        <source>a range is PAGES: NUMBERS, such as 15-400: 1-386 or 1-2: none</source>
        <translation>диапазон записывается как СТРАНИЦЫ: НОМЕРА, например 15-400: 1-386 или 1-2: none</translation>
    </message>
    <message>
        <source>the document has %1 pages</source>
        <translation>в документе %1 страниц</translation>
    </message>
    <message>
        <source>the numbers are arabic or roman, such as 1-386 or i-xii, or none</source>
        <translation>номера арабские или римские, например 1-386 или i-xii, либо none</translation>
    </message>
    <message>
        <source>there are as many numbers as pages</source>
        <translation>номеров должно быть столько же, сколько страниц</translation>
    </message>
    <message>
        <source>the ranges go up the pages, each after the one before</source>
        <translation>диапазоны идут по страницам по возрастанию, каждый после предыдущего</translation>
    </message>
    <message>
        <source>Page Num&amp;bers…</source>
        <translation>Номер&amp;а страниц…</translation>
    </message>
    <message>
        <source>Reading the page numbers by OCR</source>
        <translation>Распознавание номеров страниц</translation>
    </message>
    <message>
        <source>Page Numbers</source>
        <translation>Номера страниц</translation>
    </message>
    <message>
        <source>Store</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>%1  %2  → %3</source>
        <translation>%1  %2  → %3</translation>
    </message>
    <message>
        <source>no number</source>
        <translation>без номера</translation>
    </message>
    <message>
        <source>Open a document first: its page numbers are read from its pages.</source>
        <translation>Сначала откройте документ: номера страниц читаются с его страниц.</translation>
    </message>
    <message>
        <source>The pages already carry these numbers: nothing was stored</source>
        <translation>Страницы уже несут эти номера: ничего не сохранено</translation>
    </message>
    <message>
        <source>Page titles stored on %1 pages; %2 bookmarks rewritten to open the pages they opened before in every viewer</source>
        <translation>Заголовки страниц сохранены на %1 страницах; %2 закладок переписано, чтобы в любой программе просмотра они открывали прежние страницы</translation>
    </message>
    <message>
        <source>Page %1 (%2 of %3)</source>
        <translation>Страница %1 (%2 из %3)</translation>
    </message>
    <message>
        <source>→ page %1 (%2 of %3) · %4</source>
        <translation>→ страница %1 (%2 из %3) · %4</translation>
    </message>
    <message>
        <source>Ctrl+B puts in: %1</source>
        <translation>Ctrl+B вставит: %1</translation>
    </message>
    <message>
        <source>Put In Line From &amp;Page</source>
        <translation>Вставить строку со с&amp;траницы</translation>
    </message>
    <message>
        <source>a printed page number (■p) leads into this document, not into the file part in force</source>
        <translation>печатный номер страницы (■p) ведёт внутрь этого документа, а не в действующую здесь файловую часть</translation>
    </message>
    <message>
        <source>a printed page number (■p) is read only with its document</source>
        <translation>печатный номер страницы (■p) читается только вместе с его документом</translation>
    </message>
    <message>
        <source>no page prints this number (see View › Page Numbers)</source>
        <translation>ни на одной странице не напечатан этот номер (см. Вид › Номера страниц)</translation>
    </message>
    <message>
        <source>The book&apos;s own page numbers, one range a line: the pages, then their numbers (arabic, roman, or none); &quot;15-: 1&quot; numbers page 15 and every page after it up to the next range. Store sets them as the pages&apos; titles and saves the outline with them.</source>
        <translation>Собственные номера страниц книги, по диапазону в строке: страницы, затем их номера (арабские, римские или «none» — без номеров); «15-: 1» нумерует страницу 15 и все страницы за ней до следующего диапазона. «Сохранить» задаёт их как заголовки страниц и сохраняет вместе с ними оглавление.</translation>
    </message>
    <message>
        <source>the pages are a number or two, such as 15-400, or 15- for all up to the next range</source>
        <translation>страницы задаются одним или двумя числами, например 15-400, или 15- — все до следующего диапазона</translation>
    </message>
    <message>
        <source>page %1 (%2 of %3)</source>
        <translation>страница %1 (%2 из %3)</translation>
    </message>
    <message>
        <source>page %1 of %2</source>
        <translation>страница %1 из %2</translation>
    </message>
    <message>
        <source>Put in from %1: %2</source>
        <translation>Вставлено (%1): %2</translation>
    </message>
    <message>
        <source>Reading the pages&apos; text</source>
        <translation>Чтение текста страниц</translation>
    </message>
    <message>
        <source>Reading the pages by OCR</source>
        <translation>Распознавание страниц</translation>
    </message>
    <message>
        <source>the pages have no text, and OCR read none</source>
        <translation>на страницах нет текста, и распознавание не прочло ничего</translation>
    </message>
    <message>
        <source>no line of the pages reads as a heading</source>
        <translation>ни одна строка страниц не читается как заголовок</translation>
    </message>
    <message>
        <source>1 heading from %1</source>
        <translation>1 заголовок из %1</translation>
    </message>
    <message numerus="yes">
        <source>%n headings from %1</source>
        <translation>
            <numerusform>%n заголовок из %1</numerusform>
            <numerusform>%n заголовка из %1</numerusform>
            <numerusform>%n заголовков из %1</numerusform>
        </translation>
    </message>
    <message>
        <source>1 page</source>
        <translation>1 страницы</translation>
    </message>
    <message numerus="yes">
        <source>%n pages</source>
        <translation>
            <numerusform>%n страницы</numerusform>
            <numerusform>%n страниц</numerusform>
            <numerusform>%n страниц</numerusform>
        </translation>
    </message>
    <message>
        <source> (%1 read by OCR in %2)</source>
        <translation> (%1 распознано, языки: %2)</translation>
    </message>
    <message>
        <source>; the contents on pages %1 left out</source>
        <translation>; оглавление на страницах %1 пропущено</translation>
    </message>
    <message>
        <source>&amp;Headings from Pages</source>
        <translation>&amp;Заголовки со страниц</translation>
    </message>
    <message>
        <source>Headings from Pages</source>
        <translation>Заголовки со страниц</translation>
    </message>
    <message>
        <source>Open a document first: its headings are read from its pages.</source>
        <translation>Сначала откройте документ: его заголовки читаются с его страниц.</translation>
    </message>
    <message>
        <source>No line of this page reads as a heading</source>
        <translation>Ни одна строка этой страницы не читается как заголовок</translation>
    </message>
    <message>
        <source>Next Headin&amp;g on Page</source>
        <translation>Следующий заголово&amp;к на странице</translation>
    </message>
    <message>
        <source>Add the &amp;headings of the body beneath each entry</source>
        <translation>Добавить под каждым пунктом &amp;заголовки из текста книги</translation>
    </message>
    <message>
        <source>; 1 heading of the body added beneath the entries</source>
        <translation>; 1 заголовок из текста книги добавлен под пунктами</translation>
    </message>
    <message numerus="yes">
        <source>; %n headings of the body added beneath the entries</source>
        <translation>
            <numerusform>; %n заголовок из текста книги добавлен под пунктами</numerusform>
            <numerusform>; %n заголовка из текста книги добавлены под пунктами</numerusform>
            <numerusform>; %n заголовков из текста книги добавлены под пунктами</numerusform>
        </translation>
    </message>
    <message>
        <source>the entry leads to the page named &apos;%1&apos;, whose number only the document tells: %2</source>
        <translation>пункт ведёт на страницу с именем «%1», номер которой знает только документ: %2</translation>
    </message>
    <message>
        <source>page %1: no page of the document is titled so: the entry is read without a page</source>
        <translation>страница %1: ни у одной страницы документа нет такой метки: пункт прочитан без страницы</translation>
    </message>
    <message>
        <source>another program has been storing into %1 for more than %2 seconds; nothing was stored. Try again once it is done.</source>
        <translation>другая программа сохраняет в %1 уже больше %2 секунд; ничего не сохранено. Попробуйте снова, когда она закончит.</translation>
    </message>
    <message>
        <source>cannot read the owner and permissions of %1 (%2); nothing was stored</source>
        <translation>не удалось прочитать владельца и права %1 (%2); ничего не сохранено</translation>
    </message>
    <message>
        <source>%1 belongs to %2 (group %3), and the stored copy that would replace it cannot be given to them (%4), so storing would change its owner; nothing was stored. Store it as its owner, or into a copy of your own</source>
        <translation>%1 принадлежит пользователю %2 (группа %3), а сохранённую копию, которая заменила бы его, нельзя передать им (%4), поэтому сохранение сменило бы его владельца; ничего не сохранено. Сохраните его от имени владельца или в собственную копию</translation>
    </message>
    <message>
        <source>its access control list (ACL)</source>
        <translation>его список управления доступом (ACL)</translation>
    </message>
    <message>
        <source>its extended attribute %1</source>
        <translation>его расширенный атрибут %1</translation>
    </message>
    <message>
        <source>the stored copy that would replace %1 cannot be given %2 (%3), so storing would lose it; nothing was stored</source>
        <translation>сохранённой копии, которая заменила бы %1, нельзя дать %2 (%3), поэтому при сохранении он был бы потерян; ничего не сохранено</translation>
    </message>
    <message>
        <source>cannot read the extended attributes of %1 (%2); nothing was stored</source>
        <translation>не удалось прочитать расширенные атрибуты %1 (%2); ничего не сохранено</translation>
    </message>
    <message>
        <source>the stored copy that would replace %1 cannot be given its permissions %2 (%3), so storing would change them; nothing was stored</source>
        <translation>сохранённой копии, которая заменила бы %1, нельзя дать его права %2 (%3), поэтому сохранение изменило бы их; ничего не сохранено</translation>
    </message>
    <message>
        <source>it gets %1</source>
        <translation>она получает %1</translation>
    </message>
    <message>
        <source>%1 is marked append-only (lsattr shows it), so nothing in it may be rewritten. Remove the mark (chattr -a, as root) to store outlines in it.</source>
        <translation>%1 помечен как доступный только для дописывания (это показывает lsattr), поэтому ничего в нём нельзя переписать. Снимите пометку (chattr -a, от имени root), чтобы сохранять в нём оглавления.</translation>
    </message>
    <message>
        <source>another program stored into the document while this import read it; nothing was stored, so that its store is not lost. Import again to store over it.</source>
        <translation>другая программа сохранила в документ, пока этот импорт читал его; ничего не сохранено, чтобы не потерять сохранённое ею. Повторите импорт, чтобы сохранить поверх.</translation>
    </message>
    <message>
        <source>%1 (%2 of %3)</source>
        <translation>%1 (%2 из %3)</translation>
    </message>
    <message numerus="yes">
        <source>not clear: a heading on %n pages far off</source>
        <translation>
            <numerusform>неясно: заголовок на %n далёкой странице</numerusform>
            <numerusform>неясно: заголовок на %n далёких страницах</numerusform>
            <numerusform>неясно: заголовок на %n далёких страницах</numerusform>
        </translation>
    </message>
    <message>
        <source>found on %1, not on %2</source>
        <translation>найдено: %1, а не %2</translation>
    </message>
    <message numerus="yes">
        <source>&quot;%1&quot; is not on %2, and it is a heading on %n pages far from it</source>
        <translation>
            <numerusform>«%1» нет на своей странице, а заголовком оно стоит на %n далёкой странице; закладка ведёт: %2</numerusform>
            <numerusform>«%1» нет на своей странице, а заголовком оно стоит на %n далёких страницах; закладка ведёт: %2</numerusform>
            <numerusform>«%1» нет на своей странице, а заголовком оно стоит на %n далёких страницах; закладка ведёт: %2</numerusform>
        </translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not found on %2 or any other page</source>
        <translation>«%1» не найдено ни на своей странице, ни на других; закладка ведёт: %2</translation>
    </message>
    <message>
        <source> · ⚠ title on %1, not here</source>
        <translation> · ⚠ заголовок не здесь, а на другой странице: %1</translation>
    </message>
    <message numerus="yes">
        <source> · ⚠ title not here; a heading on %n pages far from it</source>
        <translation>
            <numerusform> · ⚠ заголовка здесь нет; заголовком он стоит на %n далёкой странице</numerusform>
            <numerusform> · ⚠ заголовка здесь нет; заголовком он стоит на %n далёких страницах</numerusform>
            <numerusform> · ⚠ заголовка здесь нет; заголовком он стоит на %n далёких страницах</numerusform>
        </translation>
    </message>
    <message>
        <source> · ⚠ title not found on this page or any other</source>
        <translation> · ⚠ заголовка нет ни на этой странице, ни на других</translation>
    </message>
    <message>
        <source>a folder</source>
        <translation>папка</translation>
    </message>
    <message>
        <source>a named pipe (FIFO)</source>
        <translation>именованный канал (FIFO)</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>сокет</translation>
    </message>
    <message>
        <source>a device</source>
        <translation>устройство</translation>
    </message>
    <message>
        <source>%1 is %2, not a document file</source>
        <translation>%1 — %2, а не файл документа</translation>
    </message>
    <message>
        <source>bookmark %1: %2</source>
        <translation>закладка %1: %2</translation>
    </message>
    <message>
        <source>the outline is cut short here</source>
        <translation>здесь оглавление обрывается</translation>
    </message>
    <message>
        <source>this is no outline as djvused prints it: &quot;(bookmarks&quot; is expected here</source>
        <translation>это не оглавление в том виде, в каком его печатает djvused: здесь ожидается &quot;(bookmarks&quot;</translation>
    </message>
    <message>
        <source>a quoted title is expected here</source>
        <translation>здесь ожидается заголовок в кавычках</translation>
    </message>
    <message>
        <source>a quoted destination is expected here</source>
        <translation>здесь ожидается адрес перехода в кавычках</translation>
    </message>
    <message>
        <source>a bookmark &quot;(&quot; or the end of a list &quot;)&quot; is expected here</source>
        <translation>здесь ожидается закладка &quot;(&quot; или конец списка &quot;)&quot;</translation>
    </message>
    <message>
        <source>the outline has ended; nothing may follow it</source>
        <translation>оглавление уже закончилось; за ним ничего не должно быть</translation>
    </message>
    <message>
        <source>the HTML is nested deeper than %1 elements here; nothing was read</source>
        <translation>здесь HTML вложен глубже %1 элементов; ничего не прочитано</translation>
    </message>
    <message>
        <source>Replaced again</source>
        <translation>Заменено снова</translation>
    </message>
    <message>
        <source>Replacement undone</source>
        <translation>Замена отменена</translation>
    </message>
    <message>
        <source>%1 has the ending of another format than the one chosen.</source>
        <translation>Окончание имени %1 — от другого формата, не от выбранного.</translation>
    </message>
    <message>
        <source>Chosen: %1.</source>
        <translation>Выбран: %1.</translation>
    </message>
    <message>
        <source>Write as %1</source>
        <translation>Записать как %1</translation>
    </message>
    <message numerus="yes">
        <source>%n lines lead by the page numbers printed in the book, which DjVu viewers read differently: Make Portable, offered at Save, settles it</source>
        <translation>
            <numerusform>%n строка ведёт по напечатанным в книге номерам страниц, а их просмотрщики DjVu читают по-разному: это улаживает «Сделать переносимыми», предлагаемое при сохранении</numerusform>
            <numerusform>%n строки ведут по напечатанным в книге номерам страниц, а их просмотрщики DjVu читают по-разному: это улаживает «Сделать переносимыми», предлагаемое при сохранении</numerusform>
            <numerusform>%n строк ведут по напечатанным в книге номерам страниц, а их просмотрщики DjVu читают по-разному: это улаживает «Сделать переносимыми», предлагаемое при сохранении</numerusform>
        </translation>
    </message>
    <message>
        <source>Put In</source>
        <translation>Вставить</translation>
    </message>
    <message>
        <source>nothing was printed; --anyway prints the draft</source>
        <translation>ничего не выведено; --anyway выводит черновик</translation>
    </message>
    <message>
        <source>%1 of 1 entry confirmed on its page</source>
        <translation>%1 из 1 пункта подтверждён на своей странице</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n entries confirmed on their pages</source>
        <translation>
            <numerusform>%1 из %n пункта подтверждено на своих страницах</numerusform>
            <numerusform>%1 из %n пунктов подтверждено на своих страницах</numerusform>
            <numerusform>%1 из %n пунктов подтверждено на своих страницах</numerusform>
        </translation>
    </message>
    <message>
        <source>only %1 of 1 entry was found on its page: this draft is probably wrong — check the contents pages or the offset</source>
        <translation>только %1 из 1 пункта найден на своей странице: этот черновик, вероятно, неверен — проверьте страницы оглавления или сдвиг</translation>
    </message>
    <message numerus="yes">
        <source>only %1 of %n entries were found on their pages: this draft is probably wrong — check the contents pages or the offset</source>
        <translation>
            <numerusform>только %1 из %n пункта найдено на своих страницах: этот черновик, вероятно, неверен — проверьте страницы оглавления или сдвиг</numerusform>
            <numerusform>только %1 из %n пунктов найдено на своих страницах: этот черновик, вероятно, неверен — проверьте страницы оглавления или сдвиг</numerusform>
            <numerusform>только %1 из %n пунктов найдено на своих страницах: этот черновик, вероятно, неверен — проверьте страницы оглавления или сдвиг</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 of 1 entry from the contents confirmed on its page; %2</source>
        <translation>%1 из 1 пункта оглавления подтверждён на своей странице; %2</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n entries from the contents confirmed on their pages; %2</source>
        <translation>
            <numerusform>%1 из %n пункта оглавления подтверждено на своих страницах; %2</numerusform>
            <numerusform>%1 из %n пунктов оглавления подтверждено на своих страницах; %2</numerusform>
            <numerusform>%1 из %n пунктов оглавления подтверждено на своих страницах; %2</numerusform>
        </translation>
    </message>
    <message>
        <source>The number of these pages was not read on them; check them: %1</source>
        <translation>Номер этих страниц на них не прочитан; проверьте их: %1</translation>
    </message>
    <message>
        <source>pages whose number was not read on them, to check: %1</source>
        <translation>страницы, номер которых на них не прочитан, — проверьте: %1</translation>
    </message>
    <message>
        <source>Every page of the document has text already. Read them all by OCR again and store what OCR reads over their text?</source>
        <translation>У всех страниц документа уже есть текст. Распознать их все заново и сохранить распознанное поверх их текста?</translation>
    </message>
    <message>
        <source>%1 of the document&apos;s %2 pages have text already. Leave their text as it is, or read them by OCR too and store over it?</source>
        <translation>У %1 из %2 страниц документа уже есть текст. Оставить их текст как есть или распознать и их, сохранив распознанное поверх?</translation>
    </message>
    <message>
        <source>Leave Their Text</source>
        <translation>Оставить их текст</translation>
    </message>
    <message>
        <source>Read Them Too</source>
        <translation>Распознать и их</translation>
    </message>
    <message>
        <source>Make Searc&amp;hable…</source>
        <translation>Сделать текст &amp;доступным для поиска…</translation>
    </message>
    <message>
        <source>Storing the text layer</source>
        <translation>Сохранение текстового слоя</translation>
    </message>
    <message>
        <source>No text layer was stored</source>
        <translation>Текстовый слой не сохранён</translation>
    </message>
    <message>
        <source>Text layer stored on %1 pages</source>
        <translation>Текстовый слой сохранён на страницах: %1</translation>
    </message>
    <message>
        <source>; %1 pages without print</source>
        <translation>; страниц без печати: %1</translation>
    </message>
    <message>
        <source>; %1 pages that have text left as they were</source>
        <translation>; страниц с текстом, оставленных как были: %1</translation>
    </message>
    <message>
        <source>; %1 pages read in an earlier run</source>
        <translation>; страниц, распознанных в прошлый раз: %1</translation>
    </message>
    <message>
        <source>Make Searchable</source>
        <translation>Сделать доступным для поиска</translation>
    </message>
    <message>
        <source>Open a document first: its pages are read by OCR.</source>
        <translation>Сначала откройте документ: его страницы распознаются.</translation>
    </message>
    <message>
        <source>djvused printed the pages&apos; sizes in a form not understood</source>
        <translation>djvused вывел размеры страниц в непонятном виде</translation>
    </message>
    <message>
        <source>text layer stored on %1 pages</source>
        <translation>текстовый слой записан на %1 страниц</translation>
    </message>
    <message>
        <source>no page (no element of class ocr_page)</source>
        <translation>нет ни одной страницы (элемента класса ocr_page)</translation>
    </message>
    <message>
        <source>the box (bbox) is not four numbers from top left to bottom right</source>
        <translation>рамка (bbox) — не четыре числа от левого верхнего угла к правому нижнему</translation>
    </message>
    <message>
        <source>no box (bbox) in the title</source>
        <translation>в title нет рамки (bbox)</translation>
    </message>
    <message>
        <source>the box is outside its page (%1 by %2)</source>
        <translation>рамка выходит за пределы своей страницы (%1 на %2)</translation>
    </message>
    <message>
        <source>&lt;%1&gt; is not closed</source>
        <translation>&lt;%1&gt; не закрыт</translation>
    </message>
    <message>
        <source>a page inside a page</source>
        <translation>страница внутри страницы</translation>
    </message>
    <message>
        <source>the document has no page named %1</source>
        <translation>в документе нет страницы с именем %1</translation>
    </message>
    <message>
        <source>page %1 is not in the document, which has %2 pages</source>
        <translation>страницы %1 нет в документе, в нём %2 страниц</translation>
    </message>
    <message>
        <source>page %1 is given twice</source>
        <translation>страница %1 указана дважды</translation>
    </message>
    <message>
        <source>the page&apos;s box (bbox) is empty</source>
        <translation>рамка (bbox) страницы пуста</translation>
    </message>
    <message>
        <source>the headings of %1 entries on their pages put printed page 1 on page %2</source>
        <translation>заголовки %1 пунктов на их страницах помещают печатную страницу 1 на страницу %2</translation>
    </message>
    <message numerus="yes">
        <source>, and %n entries on pages moved by a page that prints no number</source>
        <translation>
            <numerusform>, а %n пункт — на страницах, сдвинутых страницей без номера</numerusform>
            <numerusform>, а %n пункта — на страницах, сдвинутых страницей без номера</numerusform>
            <numerusform>, а %n пунктов — на страницах, сдвинутых страницей без номера</numerusform>
        </translation>
    </message>
    <message>
        <source>; %1 of 1 heading confirmed by the book&apos;s numbering and type</source>
        <translation>; подтверждён нумерацией и кеглем книги %1 заголовок из 1</translation>
    </message>
    <message numerus="yes">
        <source>; %1 of %n headings confirmed by the book&apos;s numbering and type</source>
        <translation>
            <numerusform>; нумерацией и кеглем книги подтверждено заголовков: %1 из %n</numerusform>
            <numerusform>; нумерацией и кеглем книги подтверждено заголовков: %1 из %n</numerusform>
            <numerusform>; нумерацией и кеглем книги подтверждено заголовков: %1 из %n</numerusform>
        </translation>
    </message>
    <message>
        <source>only %1 of 1 heading stands as the book&apos;s headings do: this draft is probably wrong — check the pages it was drafted from</source>
        <translation>только %1 из 1 заголовка стоит так, как стоят заголовки книги: этот черновик, вероятно, неверен — проверьте страницы, по которым он составлен</translation>
    </message>
    <message numerus="yes">
        <source>only %1 of %n headings stand as the book&apos;s headings do: this draft is probably wrong — check the pages it was drafted from</source>
        <translation>
            <numerusform>только %1 из %n заголовка стоит так, как стоят заголовки книги: этот черновик, вероятно, неверен — проверьте страницы, по которым он составлен</numerusform>
            <numerusform>только %1 из %n заголовков стоят так, как стоят заголовки книги: этот черновик, вероятно, неверен — проверьте страницы, по которым он составлен</numerusform>
            <numerusform>только %1 из %n заголовков стоят так, как стоят заголовки книги: этот черновик, вероятно, неверен — проверьте страницы, по которым он составлен</numerusform>
        </translation>
    </message>
    <message>
        <source>usage: quirandelle-outline text [FILE]
       quirandelle-outline sexp [FILE]
       quirandelle-outline export DOCUMENT
       quirandelle-outline import [--anyway] DOCUMENT [FILE]
       quirandelle-outline check [--viewers | --pages] DOCUMENT [FILE]
       quirandelle-outline pages DOCUMENT
       quirandelle-outline labels [--set RANGES] DOCUMENT
       quirandelle-outline contents DOCUMENT [PAGES] [--offset N] [--lang L] [--ocr] [--anyway]
       quirandelle-outline headings DOCUMENT [PAGES] [--lang L] [--anyway]
       quirandelle-outline ocr DOCUMENT [PAGES] [--lang L] [--all]
       quirandelle-outline import-hocr DOCUMENT [FILE]
       quirandelle-outline export-hocr DOCUMENT [FILE]
       quirandelle-outline from FORMAT [FILE] [--document DOCUMENT]
       quirandelle-outline to FORMAT [FILE] [--document DOCUMENT]

  text  reads an outline as `djvused -e print-outline` prints it and writes
        the editable text: one line per bookmark, TABs for the depth.
  sexp  reads that text and writes the outline for `djvused -e set-outline`.
  export  writes the outline of a DjVu document as that text.
  import  stores that text as the outline of a DjVu document; a malformed
          line leaves the document untouched, and so do lines that open no
          page, or different pages in different viewers (each named as
          FILE:LINE: DESTINATION: why), unless --anyway is given.
  check  resolves the destinations of that text (without FILE, of the
         document&apos;s own outline) against the document&apos;s pages and prints
         FILE:LINE: DESTINATION: why for each that points to no page.
         With --viewers, it prints FILE:LINE: DESTINATION: where each viewer
         opens it, for each that opens different pages in different viewers
         (djview, GNOME, KDE and SumatraPDF, KOReader). With --pages, it
         looks for each title on its page and the pages near it, then as a
         heading anywhere in the book, and prints FILE:LINE: found on page N,
         not M, the runs of lines found the same number of pages away, and
         the titles not found.
  pages  prints the document&apos;s pages: number, name and label, TAB-separated.
  labels  prints the book&apos;s own page numbers, read at the head and foot of
          its pages, as ranges a line: 1-2: none, 3-14: i-xii, 15-400: 1-386.
          With --set, stores RANGES (so written, one a line or parted by &apos;;&apos;)
          as the pages&apos; titles, and the outline with them, its bookmarks
          rewritten where the titles would make them open other pages.
  contents  reads the printed table of contents on PAGES (such as 5-7 or 5,7;
            without PAGES, the pages found to hold it, named on standard
            error) from the document&apos;s hidden text and writes it as that
            text, each printed page number turned into the document&apos;s page:
            through the page titles, the offset N (document page minus
            printed number), or the page numbers printed on the pages around
            the contents. Each entry is looked for on its page. Pages
            without text (or all, with --ocr) are read by OCR in Tesseract&apos;s
            languages L (such as rus+eng; by default the locale&apos;s and
            English). A draft with few entries confirmed on their pages is
            not printed, unless --anyway is given.
  headings  reads the headings of the book&apos;s body on PAGES (all without
            PAGES; the printed contents left out) and writes them as that
            text, each to its page, the depth from their numbering and type.
            Pages without text are read by OCR in languages L. A draft
            with few headings confirmed by the book&apos;s numbering and type
            is not printed, unless --anyway is given.
  ocr  reads the pages without text on PAGES (all without PAGES; those
       with text too, with --all) by OCR in languages L, a page on each
       core, and stores their words as the document&apos;s hidden text. What
       OCR read is kept in the user&apos;s cache, so a run stopped midway goes
       on where it stopped; the document stays as it was until the end.
  import-hocr  stores the words of an hOCR file (Tesseract&apos;s, or a book&apos;s
               with a page each) as the hidden text of the pages it names,
               its boxes scaled onto each page; a page not in the document,
               a box outside its page or broken markup is named as
               FILE:LINE: what, and nothing is stored.
  export-hocr  writes the document&apos;s hidden text as hOCR (into FILE, if
               given), a page at each page&apos;s own size.
  from  reads an outline in another tool&apos;s FORMAT and writes it as that text.
        With --document, its page numbers are that document&apos;s pages, as the
        format means them, written so that every viewer opens those pages.
  to    reads that text and writes the outline in FORMAT. With --document,
        each line&apos;s page (a page name too) is written as the format numbers
        that document&apos;s pages. What the format cannot hold is written as
        near as it can be, and each such line is reported as FILE:LINE: what.
The PDF formats (pdftk, pdfoutline, cpdf, tocgen) count pages from the
first; html and list, like the outline text, mean the page that prints
the number, and with a zero in front (07) the page counted from the first.
FORMAT is one of: pdftk (PDFtk&apos;s dump_data_utf8 bookmarks), pdfoutline
(level page title), cpdf (level &quot;title&quot; page), tocgen (pdf.tocgen&apos;s
&quot;title&quot; page), html (nested lists of links), list (title .... page,
indented by spaces or TABs).
FILE defaults to standard input (for check: &apos;-&apos;); &apos;-&apos; names it too.
Exit status: 0 done, 1 a malformed line, (text) input that is no whole
printed outline, (text, export, check) an outline nested deeper than 100
levels, (check) a destination that points to no page, (import-hocr) a
fault of the file, (import) a line
that opens no page or not the same page in every viewer, (contents,
headings) a draft probably wrong, or (from, to) a
line that could not be carried over as it stood, 2 wrong usage, an
unreadable file, a DOCUMENT that is a folder, a FIFO or a device, or
(contents, headings) pages without a text layer, contents or headings,
(ocr) OCR that cannot read the languages or gave up on a page, 3
djvused failed.
</source>
        <translation>использование: quirandelle-outline text [ФАЙЛ]
               quirandelle-outline sexp [ФАЙЛ]
               quirandelle-outline export ДОКУМЕНТ
               quirandelle-outline import [--anyway] ДОКУМЕНТ [ФАЙЛ]
               quirandelle-outline check [--viewers | --pages] ДОКУМЕНТ [ФАЙЛ]
               quirandelle-outline pages ДОКУМЕНТ
               quirandelle-outline labels [--set ДИАПАЗОНЫ] ДОКУМЕНТ
               quirandelle-outline contents ДОКУМЕНТ [СТРАНИЦЫ] [--offset N] [--lang L] [--ocr] [--anyway]
               quirandelle-outline headings ДОКУМЕНТ [СТРАНИЦЫ] [--lang L] [--anyway]
               quirandelle-outline ocr ДОКУМЕНТ [СТРАНИЦЫ] [--lang L] [--all]
               quirandelle-outline import-hocr ДОКУМЕНТ [ФАЙЛ]
               quirandelle-outline export-hocr ДОКУМЕНТ [ФАЙЛ]
               quirandelle-outline from ФОРМАТ [ФАЙЛ] [--document ДОКУМЕНТ]
               quirandelle-outline to ФОРМАТ [ФАЙЛ] [--document ДОКУМЕНТ]

  text  читает оглавление в том виде, в каком его выводит
        `djvused -e print-outline`, и пишет редактируемый текст: по строке
        на закладку, табуляции задают глубину.
  sexp  читает этот текст и пишет оглавление для `djvused -e set-outline`.
  export  пишет оглавление документа DjVu в виде этого текста.
  import  записывает этот текст как оглавление документа DjVu; неверная
          строка оставляет документ нетронутым, как и строки, которые не
          открывают ни одной страницы или открывают разные страницы в разных
          программах просмотра (каждая названа как ФАЙЛ:СТРОКА: НАЗНАЧЕНИЕ:
          причина), если не указан --anyway.
  check  проверяет назначения этого текста (без ФАЙЛА — собственного
         оглавления документа) по страницам документа и выводит
         ФАЙЛ:СТРОКА: НАЗНАЧЕНИЕ: причина для каждого, что не ведёт ни на одну
         страницу. С --viewers выводит ФАЙЛ:СТРОКА: НАЗНАЧЕНИЕ: где его
         открывает каждая программа просмотра, для каждого, которое они
         открывают на разных страницах (djview, GNOME, KDE и SumatraPDF,
         KOReader). С --pages ищет каждый заголовок на его странице и
         соседних, затем как заголовок раздела по всей книге, и выводит ФАЙЛ:СТРОКА: найдено на странице N, а не M, ряды
         строк, найденных на одно и то же число страниц в стороне, и
         ненайденные заголовки.
  pages  выводит страницы документа: номер, имя и метку через табуляцию.
  labels  выводит собственные номера страниц книги, прочитанные в верхней и
          нижней строке страниц, диапазонами по строке: 1-2: none, 3-14: i-xii,
          15-400: 1-386.
          С --set сохраняет ДИАПАЗОНЫ (записанные так же, по строке или через &apos;;&apos;)
          как заголовки страниц, а с ними оглавление, закладки которого
          переписаны там, где заголовки открыли бы ими другие страницы.
  contents  читает печатное оглавление на СТРАНИЦАХ (например 5-7 или 5,7;
            без СТРАНИЦ — на страницах, где оно найдено, они названы в
            стандартном потоке ошибок) из скрытого текста документа и пишет
            его в виде этого текста, переводя каждый печатный номер в страницу
            документа: через названия страниц, сдвиг N (страница документа
            минус печатный номер) или номера, напечатанные на страницах рядом
            с оглавлением. Каждый пункт ищется на его странице. Страницы без
            текста (или все, с --ocr) читаются распознаванием (OCR) на языках
            Tesseract L (например rus+eng; по умолчанию язык локали и
            английский). Черновик, в котором мало пунктов подтверждено на их
            страницах, не выводится, если не указан --anyway.
  headings  читает заголовки основного текста книги на СТРАНИЦАХ (без
            СТРАНИЦ — на всех; печатное оглавление пропускается) и пишет их
            в виде этого текста, каждый на его страницу, с глубиной по их
            нумерации и кеглю. Страницы без текста распознаются на языках L.
            Черновик, в котором немногие заголовки подтверждены нумерацией
            и кеглем книги, не выводится, если не указан --anyway.
  ocr  распознаёт страницы без текста на СТРАНИЦАХ (без СТРАНИЦ — все; с
       --all — и страницы с текстом) на языках L, по странице на каждом
       ядре, и сохраняет их слова как скрытый текст документа. Распознанное
       хранится в кеше пользователя, так что прерванный запуск продолжается
       с места остановки; до конца документ остаётся как был.
  import-hocr  записывает слова файла hOCR (Tesseract или книги со
               страницей в каждом элементе) как скрытый текст страниц, которые
               он называет, пересчитывая рамки на размер каждой страницы;
               страница, которой нет в документе, рамка за пределами страницы
               или испорченная разметка называются как ФАЙЛ:СТРОКА: что, и
               ничего не записывается.
  export-hocr  пишет скрытый текст документа в виде hOCR (в ФАЙЛ, если он
               задан), каждую страницу в её собственном размере.
  from  читает оглавление в ФОРМАТЕ другой программы и пишет его в виде
        этого текста. С --document его номера страниц — страницы этого
        документа в том смысле, какой им придаёт формат; они записываются
        так, чтобы эти страницы открывала каждая программа просмотра.
  to    читает этот текст и пишет оглавление в ФОРМАТЕ. С --document
        страница каждой строки (и имя страницы) записывается номером, каким
        формат нумерует страницы этого документа. То, чего формат не может
        вместить, записывается как можно ближе, и о каждой такой строке
        сообщается как ФАЙЛ:СТРОКА: что.
Форматы PDF (pdftk, pdfoutline, cpdf, tocgen) считают страницы с первой;
html и list, как и текст оглавления, означают страницу, на которой
напечатан этот номер, а с нулём впереди (07) — страницу, считая с первой.
ФОРМАТ — один из: pdftk (закладки dump_data_utf8 из PDFtk), pdfoutline
(уровень страница заголовок), cpdf (уровень &quot;заголовок&quot; страница), tocgen
(&quot;заголовок&quot; страница из pdf.tocgen), html (вложенные списки ссылок), list
(заголовок .... страница, с отступами пробелами или табуляциями).
По умолчанию ФАЙЛ — стандартный ввод (для check: &apos;-&apos;); &apos;-&apos; тоже его
обозначает.
Код возврата: 0 — готово, 1 — неверная строка, (text) ввод, не
являющийся целым напечатанным оглавлением, (text, export, check)
оглавление с вложенностью глубже 100 уровней, (check) назначение, не
ведущее ни на одну страницу, (import-hocr) ошибка в файле, (import) строка, которая не открывает ни
одной страницы или открывает не одну и ту же страницу во всех программах
просмотра, (contents, headings) черновик, вероятно, неверный, или (from, to) строка, которую нельзя перенести как есть, 2 — неверный вызов, нечитаемый файл,
ДОКУМЕНТ, который является папкой, FIFO или устройством, или (contents, headings)
страницы без текстового слоя, оглавления или заголовков,
(ocr) распознавание, которому недоступны языки или которое бросило страницу, 3 — ошибка djvused.

</translation>
    </message>
    <message>
        <source>a line inside a line</source>
        <translation>строка внутри строки</translation>
    </message>
    <message>
        <source>; %1 pages left without text, their reading taking too long: %2</source>
        <translation>; страниц оставлено без текста, так как их распознавание длилось слишком долго: %1 (%2)</translation>
    </message>
</context>
</TS>
