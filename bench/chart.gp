# The cost of the look-up and of the scan against the list's size, ours beside the floor.
# gnuplot -e "datafile='chart.dat'; outfile='chart.png'" chart.gp
set terminal pngcairo size 1200,480 font ",10"
set output outfile
set logscale xy
set format x "10^{%L}"
set xlabel "words in the list"
set ylabel "microseconds per call (median)"
set key top left
set grid
set multiplot layout 1,2
set title "FindWord, exact"
plot datafile using 1:2 with linespoints lw 2 title "FindWord", \
     datafile using 1:3 with linespoints lw 2 dt 2 title "floor: open + pread per probe + close"
set title "CollectSimilarWords"
plot datafile using 1:4 with linespoints lw 2 title "lower-case query", \
     datafile using 1:5 with linespoints lw 2 title "capitalised query", \
     datafile using 1:6 with linespoints lw 2 dt 2 title "floor: read() in 64 KiB blocks"
unset multiplot
