<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl">
<context>
    <name>Announcer</name>
    <message>
        <source>%1 in column %2, row %3.</source>
        <extracomment>Spoken after a move: whose counter (%1, &quot;Yellow&quot; or &quot;Red&quot;) landed in which column (1 to 7 from the left) and row (1 to 6 up from the bottom).</extracomment>
        <translation>%1: kolumna %2, wiersz %3.</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Żółty</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Czerwony</translation>
    </message>
    <message>
        <source>Your turn.</source>
        <extracomment>Spoken in one-player mode when the player moves next.</extracomment>
        <translation>Twój ruch.</translation>
    </message>
    <message>
        <source>Red&apos;s turn.</source>
        <extracomment>Spoken when Red moves next, in two-player mode.</extracomment>
        <translation>Ruch czerwonego.</translation>
    </message>
    <message>
        <source>Yellow&apos;s turn.</source>
        <translation>Ruch żółtego.</translation>
    </message>
    <message>
        <source>The game is over. Press Alt+N for a new game.</source>
        <extracomment>Spoken when a column key is pressed after the game ended. Alt+N is the New Game button&apos;s access key (&quot;&amp;New Game&quot;): write the key it has in your language.</extracomment>
        <translation>Gra zakończona. Naciśnij Alt+N, aby rozpocząć nową grę.</translation>
    </message>
    <message>
        <source>Column %1 is full.</source>
        <extracomment>Spoken when a column key is pressed for a full column; %1 is the column, 1 to 7.</extracomment>
        <translation>Kolumna %1 jest pełna.</translation>
    </message>
    <message>
        <source>1 Player. </source>
        <extracomment>Spoken when the mode changes to one player against the computer, before whose turn it is: keep the space at the end.</extracomment>
        <translation>1 gracz. </translation>
    </message>
    <message>
        <source>2 Player. </source>
        <translation>2 graczy. </translation>
    </message>
    <message>
        <source>New game. </source>
        <extracomment>Spoken when a new game starts, before whose turn it is: keep the space at the end.</extracomment>
        <translation>Nowa gra. </translation>
    </message>
    <message>
        <source>Total wins reset.</source>
        <extracomment>Spoken when Reset sets the tallies back to 0.</extracomment>
        <translation>Wyzerowano liczbę wygranych.</translation>
    </message>
    <message>
        <source>%1.</source>
        <extracomment>Spoken when a colour is chosen in the Options dialog; %1 is the colour&apos;s name.</extracomment>
        <translation>%1.</translation>
    </message>
</context>
<context>
    <name>ColourScheme</name>
    <message>
        <source>Green</source>
        <extracomment>A colour of the Options dialog&apos;s list, shown in a small field and spoken when chosen.</extracomment>
        <translation>Zielony</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Niebieski</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Czerwony</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Żółty</translation>
    </message>
    <message>
        <source>Grey</source>
        <translation>Szary</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Czarny</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Biały</translation>
    </message>
</context>
<context>
    <name>Form1</name>
    <message>
        <source>Yellow: </source>
        <extracomment>A tally&apos;s caption, before its count (up to 999) on one line of a small frame: keep it short, and end it with a colon and a space.</extracomment>
        <translation>Żółty: </translation>
    </message>
    <message>
        <source>Red: </source>
        <translation>Czerwony: </translation>
    </message>
    <message>
        <source>Player: </source>
        <translation>Gracz: </translation>
    </message>
    <message>
        <source>Computer: </source>
        <translation>Komputer: </translation>
    </message>
    <message>
        <source>Draws: </source>
        <translation>Remisy: </translation>
    </message>
    <message>
        <source>1 &amp;Player</source>
        <extracomment>The mode button&apos;s caption in two-player mode: it switches to one player against the computer. The button is small; &quot;&amp;&quot; marks its access key, unique among the window&apos;s buttons and menus.</extracomment>
        <translation>1 &amp;gracz</translation>
    </message>
    <message>
        <source>2 &amp;Player</source>
        <extracomment>The mode button&apos;s caption in one-player mode: it switches to two players. Same button, same room and the same access key as &quot;1 &amp;Player&quot;.</extracomment>
        <translation>2 &amp;graczy</translation>
    </message>
    <message>
        <source>Column %1, row %2, %3</source>
        <extracomment>A cell of the board as a screen reader names it: its column (1 to 7 from the left), its row (1 to 6 up from the bottom) and what it holds.</extracomment>
        <translation>Kolumna %1, wiersz %2, %3</translation>
    </message>
    <message>
        <source>empty</source>
        <extracomment>What a cell holds, at the end of its name as a screen reader says it (&quot;Column 4, row 1, empty&quot;).</extracomment>
        <translation>puste</translation>
    </message>
    <message>
        <source>yellow</source>
        <translation>żółty</translation>
    </message>
    <message>
        <source>red</source>
        <translation>czerwony</translation>
    </message>
    <message>
        <source>Drops a counter into column %1</source>
        <extracomment>What pressing a cell does, as a screen reader describes it; %1 is the column, 1 to 7.</extracomment>
        <translation>Wrzuca żeton do kolumny %1</translation>
    </message>
    <message>
        <source>&amp;New Game</source>
        <extracomment>A button&apos;s caption, on a small button of fixed size. &quot;&amp;&quot; marks the access key, unique among the window&apos;s buttons and menus; the spoken &quot;The game is over...&quot; names this key.</extracomment>
        <translation>&amp;Nowa gra</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <extracomment>The button&apos;s caption and the File menu&apos;s last item: it ends the game. &quot;&amp;&quot; marks the access key, unique among the window&apos;s buttons and menus and among the File menu&apos;s items.</extracomment>
        <translation>&amp;Zakończ</translation>
    </message>
    <message>
        <source>Total Wins</source>
        <extracomment>The caption of the small frame that holds the tallies.</extracomment>
        <translation>Wygrane łącznie</translation>
    </message>
    <message>
        <source>&amp;Reset</source>
        <extracomment>The caption of a small button that sets the tallies back to 0. &quot;&amp;&quot; marks the access key, unique among the window&apos;s buttons and menus.</extracomment>
        <translation>&amp;Wyzeruj</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <extracomment>The menu bar&apos;s first menu. &quot;&amp;&quot; marks the access key, unique among the window&apos;s buttons and menus.</extracomment>
        <translation>&amp;Plik</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <extracomment>The File menu&apos;s item that starts a new game. &quot;&amp;&quot; marks the access key, unique in the menu.</extracomment>
        <translation>&amp;Nowa gra</translation>
    </message>
    <message>
        <source>&amp;1 Player</source>
        <extracomment>The File menu&apos;s item for one player against the computer. &quot;&amp;&quot; marks the access key, unique in the menu.</extracomment>
        <translation>&amp;1 gracz</translation>
    </message>
    <message>
        <source>&amp;2 Player</source>
        <extracomment>The File menu&apos;s item for two players. &quot;&amp;&quot; marks the access key, unique in the menu.</extracomment>
        <translation>&amp;2 graczy</translation>
    </message>
    <message>
        <source>&amp;Options...</source>
        <extracomment>The File menu&apos;s item that opens the Options dialog. &quot;&amp;&quot; marks the access key, unique in the menu.</extracomment>
        <translation>&amp;Opcje...</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <extracomment>The menu bar&apos;s second menu. &quot;&amp;&quot; marks the access key, unique among the window&apos;s buttons and menus.</extracomment>
        <translation>&amp;O programie</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <extracomment>The About menu&apos;s one item, which opens the About box. &quot;&amp;&quot; marks the access key.</extracomment>
        <translation>&amp;O programie Dropline...</translation>
    </message>
    <message>
        <source>Red&apos;s turn</source>
        <extracomment>The turn indicator&apos;s name, as a screen reader reads it.</extracomment>
        <translation>Ruch czerwonego</translation>
    </message>
    <message>
        <source>Yellow&apos;s turn</source>
        <translation>Ruch żółtego</translation>
    </message>
    <message>
        <source>Dropline - 1 Player</source>
        <extracomment>The main window&apos;s title in one-player mode.</extracomment>
        <translation>Dropline - 1 gracz</translation>
    </message>
    <message>
        <source>Dropline - 2 Player</source>
        <translation>Dropline - 2 graczy</translation>
    </message>
</context>
<context>
    <name>Form2</name>
    <message>
        <source>fun</source>
        <extracomment>The word the picture in the request&apos;s first line shows in English (&quot;fun&quot;), as a screen reader reads it in the request: &quot;Dropline is great fun to play...&quot;.</extracomment>
        <translation>zabawa</translation>
    </message>
    <message>
        <source>Dropline is great</source>
        <extracomment>The request&apos;s first words, before the picture of the English word &quot;fun&quot; that stands in a gap of the line: &quot;Dropline is great [fun] to play and free to try...&quot;. The longest of this and the next that fits left of the picture is shown.</extracomment>
        <translation>Dropline to świetna</translation>
    </message>
    <message>
        <source>Dropline is</source>
        <extracomment>The shorter opening of the request, before the picture of the word &quot;fun&quot;, where &quot;Dropline is great&quot; does not fit left of it.</extracomment>
        <translation>Dropline to</translation>
    </message>
    <message>
        <source>to play and free to try. If you enjoy it, please send a small payment of your choice to:

</source>
        <extracomment>The request after the picture of the word &quot;fun&quot;, then the postal address: keep the two line breaks at the end. The box is fixed: about four lines of text above the address.</extracomment>
        <translation>, którą możesz wypróbować za darmo. Jeśli Ci się spodoba, wyślij proszę niewielką kwotę według własnego uznania na adres:

</translation>
    </message>
    <message>
        <source>About Dropline</source>
        <extracomment>The About box&apos;s title.</extracomment>
        <translation>O programie Dropline</translation>
    </message>
    <message>
        <source>OK</source>
        <extracomment>The About box&apos;s button that closes it, small.</extracomment>
        <translation>OK</translation>
    </message>
    <message>
        <source>Send your comments by e-mail to </source>
        <extracomment>Before the e-mail address, on the About box&apos;s last two lines: keep the space at the end.</extracomment>
        <translation>Uwagi prosimy wysyłać e-mailem na adres </translation>
    </message>
    <message>
        <source>Dropline icon</source>
        <extracomment>The program&apos;s icon in the About box, as a screen reader names it.</extracomment>
        <translation>Ikona Dropline</translation>
    </message>
</context>
<context>
    <name>Form3</name>
    <message>
        <source>Options</source>
        <extracomment>The Options dialog&apos;s title.</extracomment>
        <translation>Opcje</translation>
    </message>
    <message>
        <source>Backround Color</source>
        <extracomment>The caption of the frame round the list of the window&apos;s background colours (written so, misspelt, in English). The frame is narrow.</extracomment>
        <translation>Kolor tła</translation>
    </message>
    <message>
        <source>Computer plays...</source>
        <extracomment>The caption of the frame round the computer&apos;s three levels. The frame is narrow.</extracomment>
        <translation>Komputer gra...</translation>
    </message>
    <message>
        <source>Show total wins</source>
        <extracomment>A check box&apos;s caption, on one line of the dialog&apos;s fixed width: whether the main window shows the tallies.</extracomment>
        <translation>Pokaż wygrane</translation>
    </message>
    <message>
        <source>OK</source>
        <extracomment>The dialog&apos;s button that closes it, small.</extracomment>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>Level</name>
    <message>
        <source>Difficult</source>
        <extracomment>A level of the computer, the caption of a level button in a narrow frame.</extracomment>
        <translation>Trudny</translation>
    </message>
    <message>
        <source>Medium</source>
        <extracomment>A level of the computer, the caption of a level button in a narrow frame.</extracomment>
        <translation>Średni</translation>
    </message>
    <message>
        <source>Easy (Random)</source>
        <extracomment>The easiest level of the computer, which plays at random, the caption of a level button in a narrow frame.</extracomment>
        <translation>Łatwy (losowy)</translation>
    </message>
</context>
<context>
    <name>NoDisplay</name>
    <message>
        <source>Dropline needs a graphical desktop, and no display was found to open its window on.
</source>
        <translation>Dropline wymaga graficznego środowiska, a nie znaleziono ekranu, na którym można otworzyć jego okno.
</translation>
    </message>
</context>
<context>
    <name>Result</name>
    <message>
        <source>Yellow Wins!</source>
        <extracomment>The result, shown large in place of the turn indicator, in a box a little wider than the board&apos;s right-hand margin: a short exclamation.</extracomment>
        <translation>Wygrywa żółty!</translation>
    </message>
    <message>
        <source>You Lose</source>
        <extracomment>The result, shown large in place of the turn indicator, in a box a little wider than the board&apos;s right-hand margin: a short exclamation.</extracomment>
        <translation>Przegrana</translation>
    </message>
    <message>
        <source>You Win!</source>
        <translation>Wygrana!</translation>
    </message>
    <message>
        <source>Red Wins!</source>
        <translation>Wygrywa czerwony!</translation>
    </message>
    <message>
        <source>Draw!</source>
        <translation>Remis!</translation>
    </message>
</context>
</TS>
